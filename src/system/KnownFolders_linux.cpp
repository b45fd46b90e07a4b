/*
 * Resolves the XDG configuration folder and the autostart folder below it. The Windows-only
 * queries answer empty or false here.
 */
#include "system/KnownFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdlib>

namespace {

std::u16string WithSlash(const QString& APath)
{
    if (APath.isEmpty())
        return {};
    return (APath.endsWith(u'/') ? APath : APath + u'/').toStdU16String();
}

// $XDG_CONFIG_HOME when it is an absolute path (a relative one is to be ignored), else ~/.config.
QString ConfigHome()
{
    const QString configured = QFile::decodeName(std::getenv("XDG_CONFIG_HOME"));
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    const QString home = QFile::decodeName(std::getenv("HOME"));
    // Without an absolute HOME there is no folder at all, so every special folder comes back
    // empty.
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        return {};
    return QDir::cleanPath(home + QStringLiteral("/.config"));
}

} // namespace

std::u16string GetSpecialFolderPath(TSpecialFolder AFolder)
{
    const QString config = ConfigHome();
    if (config.isEmpty())
        return {};
    switch (AFolder) {
    case TSpecialFolder::sfAppData:
        // An XDG_CONFIG_HOME of "/home/u/cfg/" is cleaned to "/home/u/cfg" and returned as
        // "/home/u/cfg/". For sfStartup the result is "/home/u/cfg/autostart/".
        return WithSlash(config);
    case TSpecialFolder::sfStartup:
        return WithSlash(config + QStringLiteral("/autostart"));
    }
    // Reached only for a value outside the enumeration.
    return {};
}

std::u16string GetProgramFilesDir()
{
    return {};
}

bool IsWindows64Bit()
{
    return false;
}

std::u16string GetTempDirectory()
{
    return WithSlash(QDir::tempPath());
}
