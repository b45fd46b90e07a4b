#include "common/TextHelpers.h"

QString RemoveAmpersand(const QString& AText)
{
    QString result = AText;
    result.remove(QLatin1Char('&'));
    return result;
}
