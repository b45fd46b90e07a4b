/*
 * Keeps the autostart link. StartupLinkFilename derives its path, ProgInStartup writes or removes
 * it, and AutostartS reads the state back from whether that file exists.
 */
#include "system/Autostart.h"

#include "system/ShellLink.h"
#include "system/KnownFolders.h"
#include "system/SystemPaths.h"

std::u16string StartupLinkFilename(const std::u16string& AProgramFile)
{
    const std::u16string folder = GetSpecialFolderPath(TSpecialFolder::sfStartup);
    if (folder.empty() || AProgramFile.empty())
        return {};
    // A program file named "tool.exe" gives the Startup folder followed by "tool" with
    // LinkExtension() in place of ".exe".
    return folder + SystemPaths::ChangeFileExt(SystemPaths::ExtractFileName(AProgramFile), LinkExtension());
}

bool ProgInStartup(const std::u16string& ALinkFile, const std::u16string& AProgramFile, bool AktivS)
{
    if (ALinkFile.empty())
        return false;
    // A write-protected or hidden link must not block replacing or removing it.
    SystemPaths::ClearFileAttributes(ALinkFile);
    if (AktivS)
        return CreateShortcut(ALinkFile, AProgramFile, SystemStartupParameter, u"", u"", 0, TShowCommand::scNormal);
    // Removing a link that is not there counts as success, so turning autostart off twice answers
    // true both times.
    if (!SystemPaths::FileExists(ALinkFile))
        return true;
    return SystemPaths::DeleteFileAt(ALinkFile);
}

bool AutostartS(const std::u16string& ALinkFile)
{
    return SystemPaths::FileExists(ALinkFile);
}
