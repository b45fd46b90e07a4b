#include "dialogs/AccessibleNames.h"

#include "common/TextHelpers.h"

QString AccessibleNameOfLabel(const QString& ACaption)
{
    QString name = RemoveAmpersand(ACaption).trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}
