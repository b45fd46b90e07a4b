/*
 * Opens a text file on Windows. A WordPad or Notepad window already titled with the file's name is
 * raised first; otherwise the found editor, or else the shell's associated program, is started
 * through ShellRun. IsFile both guards the entry and serves as the exists test of the editor
 * search, so a folder never counts as an editor.
 */
#include "system/OpenTextFile_windows.h"

#include "system/ForegroundWindow.h"
#include "system/ShellRun.h"
#include "system/KnownFolders.h"
#include "system/SystemPaths.h"

#include <windows.h>

namespace {

bool IsFile(const std::u16string& APath)
{
    // An empty path never reaches the system call and counts as no file.
    const DWORD attributes =
        APath.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(reinterpret_cast<const wchar_t*>(APath.c_str()));
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool OpenInEditor(const std::u16string& AEditor, const std::u16string& AFileName)
{
    return ShellRun(0, QuoteIfSpaced(AEditor), QuoteIfSpaced(AFileName), u"", u"open", TShowCommand::scNormal);
}

bool OpenWithShell(const std::u16string& AFileName)
{
    return ShellRun(0, QuoteIfSpaced(AFileName), u"", u"", u"open", TShowCommand::scNormal);
}

} // namespace

bool RaiseWindowByTitle(const std::u16string& ATitle)
{
    // A null class name matches any window class; the title must match exactly.
    const HWND window = FindWindowW(nullptr, reinterpret_cast<const wchar_t*>(ATitle.c_str()));
    if (!window)
        return false;
    ForceForegroundWindow(reinterpret_cast<std::uintptr_t>(window));
    return true;
}

bool OpenTextFileWithEditors(const std::u16string& AFileName, const TextEditors::TEditors& AEditors)
{
    if (!IsFile(AFileName))
        return false;
    // Titles are built from the bare file name, so a window showing another file of the same name
    // is raised too.
    for (const std::u16string& title : TextEditors::EditorWindowTitles(SystemPaths::ExtractFileName(AFileName)))
        if (RaiseWindowByTitle(title))
            return true;
    if (!AEditors.WordPad.empty())
        return OpenInEditor(AEditors.WordPad, AFileName);
    if (!AEditors.Notepad.empty())
        return OpenInEditor(AEditors.Notepad, AFileName);
    return OpenWithShell(AFileName);
}

bool OpenTextFile(const std::u16string& AFileName)
{
    if (!IsFile(AFileName))
        return false;
    const TextEditors::TEditors editors =
        TextEditors::FindTextEditors(SystemPaths::GetEnvironmentText, GetProgramFilesDir(), IsFile);
    return OpenTextFileWithEditors(AFileName, editors);
}
