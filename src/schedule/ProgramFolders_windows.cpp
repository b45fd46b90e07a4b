/*
 * Finds the Windows per-user folders for settings, state and the startup link by asking the shell
 * for each known folder, and returns them with forward slashes and a trailing "/", or as an empty
 * string when the shell gives none.
 */
#include "schedule/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>
#include <shlobj.h>

namespace {

QString KnownFolder(REFKNOWNFOLDERID AId)
{
    PWSTR path = nullptr;
    QString result;
    if (SUCCEEDED(SHGetKnownFolderPath(AId, 0, nullptr, &path)))
        result = QDir::fromNativeSeparators(QString::fromWCharArray(path)) + QLatin1Char('/');
    // Freed on both paths, because the shell allocates the buffer; freeing a null pointer does
    // nothing.
    CoTaskMemFree(path);
    return result;
}

} // namespace

namespace ProgramFolders {

QString ExecutableName(const QString& ABaseName)
{
    return ABaseName + QStringLiteral(".exe");
}

QString AppDataFolder()
{
    const QString roaming = KnownFolder(FOLDERID_RoamingAppData);
    // An empty folder stays empty rather than becoming a relative "name/" path.
    return roaming.isEmpty() ? QString() : roaming + QStringLiteral("Tickora/");
}

QString StartupLinkFilename()
{
    const QString startup = KnownFolder(FOLDERID_Startup);
    const QString program = ProgramFile();
    // If either part is missing, there is no link name at all.
    if (startup.isEmpty() || program.isEmpty())
        return QString();
    // For example, C:/x/app.exe gives <startup>/app.lnk; completeBaseName keeps inner dots, so
    // a.b.exe gives a.b.lnk.
    return startup + QFileInfo(program).completeBaseName() + QStringLiteral(".lnk");
}

QString StateFolder()
{
    const QString local = KnownFolder(FOLDERID_LocalAppData);
    return local.isEmpty() ? QString() : local + QStringLiteral("Tickora/");
}

} // namespace ProgramFolders
