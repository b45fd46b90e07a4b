#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

// Opens a text file for reading. Windows: a WordPad or Notepad window that already shows the file
// is brought to the front; otherwise the file opens in WordPad, else Notepad, else its associated
// program. Linux: the file opens in the desktop's default application. False when the file does not
// exist (then nothing happens) or it could not be handed on.
bool OpenTextFile(const std::u16string& AFileName);

// The editor search on Windows, kept apart from the system so that it can be tried with any folders.
// The folders are Windows paths.
namespace TextEditors {

using TFileExists = std::function<bool(const std::u16string&)>;

// The titles under which WordPad or Notepad show AFileName (given without folder), in the order in
// which they are looked for.
std::array<std::u16string, 3> EditorWindowTitles(const std::u16string& AFileName);

// The semicolon-separated list split into its non-empty entries.
std::vector<std::u16string> SplitFolderList(const std::u16string& AList);

// The first folder of AFolders that holds AName, joined with it; empty when none does. A folder
// gets a backslash unless it ends in one or in a colon. Only absolute folders ("C:\...", "\\...")
// are searched: neither the current folder nor a relative entry may supply the program to start.
std::u16string SearchAlongFolders(const std::u16string& AName, const std::vector<std::u16string>& AFolders,
                                  const TFileExists& AExists);

struct TEditors {
    std::u16string WordPad;
    std::u16string Notepad;
};

// Where WordPad and Notepad are, from the environment (SystemRoot, ProgramFiles, path) and the
// program-files folder; an editor not found is empty.
TEditors FindTextEditors(const std::function<std::u16string(const std::u16string&)>& AEnvironment,
                         const std::u16string& AProgramFilesDir, const TFileExists& AExists);

} // namespace TextEditors
