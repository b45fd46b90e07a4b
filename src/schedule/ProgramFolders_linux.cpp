#include "schedule/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace {

// The XDG base folder named by AVariable when it holds an absolute path, else AFallback below the
// home folder (the XDG rule); with a closing slash, empty without a home.
QString XdgHome(const char* AVariable, const QString& AFallback)
{
    const QString env = QFile::decodeName(qgetenv(AVariable));
    if (!env.isEmpty() && QDir::isAbsolutePath(env))
        return QDir::cleanPath(env) + QLatin1Char('/');
    const QString home = QDir::homePath();
    if (home.isEmpty())
        return QString();
    return QDir::cleanPath(home + QLatin1Char('/') + AFallback) + QLatin1Char('/');
}

QString ConfigHome()
{
    return XdgHome("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString StateHome()
{
    return XdgHome("XDG_STATE_HOME", QStringLiteral(".local/state"));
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
