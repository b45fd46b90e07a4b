#include "schedule/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace {

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config (the XDG rule).
QString ConfigHome()
{
    const QString env = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (!env.isEmpty() && QDir::isAbsolutePath(env))
        return QDir::cleanPath(env) + QLatin1Char('/');
    const QString home = QDir::homePath();
    if (home.isEmpty())
        return QString();
    return QDir::cleanPath(home + QStringLiteral("/.config")) + QLatin1Char('/');
}

// $XDG_STATE_HOME when it is an absolute path, else ~/.local/state (the XDG rule).
QString StateHome()
{
    const QString env = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
    if (!env.isEmpty() && QDir::isAbsolutePath(env))
        return QDir::cleanPath(env) + QLatin1Char('/');
    const QString home = QDir::homePath();
    if (home.isEmpty())
        return QString();
    return QDir::cleanPath(home + QStringLiteral("/.local/state")) + QLatin1Char('/');
}

} // namespace

namespace ProgramFolders {

QString ExecutableName(const QString& ABaseName)
{
    return ABaseName;
}

QString AppDataFolder()
{
    const QString config = ConfigHome();
    return config.isEmpty() ? QString() : config + QStringLiteral("Tickora/");
}

QString StartupLinkFilename()
{
    const QString config = ConfigHome();
    const QString program = ProgramFile();
    if (config.isEmpty() || program.isEmpty())
        return QString();
    return config + QStringLiteral("autostart/") + QFileInfo(program).completeBaseName() + QStringLiteral(".desktop");
}

QString StateFolder()
{
    const QString state = StateHome();
    return state.isEmpty() ? QString() : state + QStringLiteral("tickora/");
}

} // namespace ProgramFolders
