#include "common/ZoneWatcher.h"

#include "common/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray ReadZone(const QString& APath)
{
    QFile file(APath);
    // A zone file is a few kilobytes; anything larger is not one.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(1024 * 1024);
}

} // namespace

TZoneWatcher::TZoneWatcher(QObject* AParent)
    : QObject(AParent)
    , FFile(ZoneFile())
{
    if (FFile.isEmpty())
        return;
    FContents = ReadZone(FFile);
    connect(&FWatcher, &QFileSystemWatcher::fileChanged, this, [this] { Look(); });
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, this, [this] { Look(); });
    Watch();
}

QString TZoneWatcher::ZoneFile()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        return QStringLiteral("/etc/localtime");
    QString tz = qEnvironmentVariable("TZ");
    if (tz.startsWith(QLatin1Char(':')))
        tz.remove(0, 1);
    if (tz.isEmpty())
        return QString();
    if (QDir::isAbsolutePath(tz))
        return tz;
    const QString folder = qEnvironmentVariableIsEmpty("TZDIR") ? QStringLiteral("/usr/share/zoneinfo")
                                                                : qEnvironmentVariable("TZDIR");
    const QString path = folder + QLatin1Char('/') + tz;
    // A rule such as "CET-1CEST" names no file.
    return QFileInfo(path).isFile() ? path : QString();
}

void TZoneWatcher::Watch()
{
    const QString folder = QFileInfo(FFile).absolutePath();
    if (!FWatcher.directories().contains(folder) && QFileInfo(folder).isDir())
        FWatcher.addPath(folder);
    // A file replaced is no longer watched: the new one is.
    if (!FWatcher.files().contains(FFile) && QFileInfo::exists(FFile))
        FWatcher.addPath(FFile);
}

void TZoneWatcher::Look()
{
    Watch();
    const QByteArray contents = ReadZone(FFile);
    // Other files of the folder change too; and while a tool replaces the file it may be missing.
    if (contents == FContents || contents.isEmpty())
        return;
    FContents = contents;
    Clock::ZoneChanged();
    emit Changed();
}
