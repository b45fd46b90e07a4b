#include "system/RunValue.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <unistd.h>

#include <cstdlib>

void DeleteRunValue(const std::u16string& AValueName)
{
    const QString name = QString::fromStdU16String(AValueName);
    // A name is one file name: nothing outside the autostart folders may be reached through it.
    if (name.isEmpty() || name.contains(u'/') || name.contains(QChar(0)) || name == u"." || name == u"..")
        return;

    QString dirs = QFile::decodeName(std::getenv("XDG_CONFIG_DIRS"));
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        if (!dir.startsWith(u'/'))
            continue;
        const QString entry = dir + QStringLiteral("/autostart/") + name + QStringLiteral(".desktop");
        ::unlink(QFile::encodeName(entry).constData());
    }
}
