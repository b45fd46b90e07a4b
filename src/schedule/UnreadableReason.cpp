#include "schedule/UnreadableReason.h"

#include "schedule/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString UnreadableReason(const QString& AFilename)
{
    const QFileInfo info(AFilename);
    if (info.isSymLink()) {
        const QString target = QDir::toNativeSeparators(info.symLinkTarget());
        if (!info.exists())
            return QStringLiteral("sie ist eine Verknüpfung auf „%1“, das es nicht gibt").arg(target);
        if (!info.isFile())
            return QStringLiteral("sie ist eine Verknüpfung auf „%1“, keine gewöhnliche Datei").arg(target);
    }
    if (info.isDir())
        return QStringLiteral("an ihrer Stelle steht ein Ordner");
    if (!info.isFile())
        return QStringLiteral("sie ist keine gewöhnliche Datei");
    if (info.size() > kMaxSettingsFileSize)
        return QStringLiteral("sie ist mit %1 MiB größer als die %2 MiB, die eine Einstellungsdatei haben darf")
            .arg(info.size() / (1024 * 1024))
            .arg(kMaxSettingsFileSize / (1024 * 1024));
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("das Programm darf sie nicht lesen (%1)").arg(file.errorString());
    return QStringLiteral("beim Lesen trat ein Fehler auf");
}
