/*
 * Finds, after a read has failed, why the settings file could not be read. It checks in turn for a
 * broken link, a folder, a file that is not ordinary, its size and permission to open it, and
 * gives the first that applies as a German phrase.
 */
#include "schedule/UnreadableReason.h"

#include "schedule/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString UnreadableReason(const QString& AFilename)
{
    const QFileInfo info(AFilename);
    // For a link, exists() and isFile() speak of the target, so a dangling link or a link to a
    // folder is named with its target.
    if (info.isSymLink()) {
        const QString target = QDir::toNativeSeparators(info.symLinkTarget());
        if (!info.exists())
            return QCoreApplication::translate("UnreadableReason", "sie ist eine Verknüpfung auf „%1“, das es nicht gibt").arg(target);
        if (!info.isFile())
            return QCoreApplication::translate("UnreadableReason", "sie ist eine Verknüpfung auf „%1“, keine gewöhnliche Datei").arg(target);
    }
    if (info.isDir())
        return QCoreApplication::translate("UnreadableReason", "an ihrer Stelle steht ein Ordner");
    if (!info.isFile())
        return QCoreApplication::translate("UnreadableReason", "sie ist keine gewöhnliche Datei");
    // Sizes are shown in whole MiB, rounded down: a 5.9 MiB file shows as 5.
    if (info.size() > kMaxSettingsFileSize)
        return QCoreApplication::translate("UnreadableReason", "sie ist mit %1 MiB größer als die %2 MiB, die eine Einstellungsdatei haben darf")
            .arg(info.size() / (1024 * 1024))
            .arg(kMaxSettingsFileSize / (1024 * 1024));
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("UnreadableReason", "das Programm darf sie nicht lesen (%1)").arg(file.errorString());
    // Opening worked, so only a general error is left to report.
    return QCoreApplication::translate("UnreadableReason", "beim Lesen trat ein Fehler auf");
}
