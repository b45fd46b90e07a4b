#pragma once

#include <string>

// Shell special folders the program uses.
enum class TSpecialFolder {
    sfAppData, // Windows: roaming application data; Linux: $XDG_CONFIG_HOME (default ~/.config)
    sfStartup, // Windows: the user's Startup folder; Linux: $XDG_CONFIG_HOME/autostart
};

// The folder's path with a trailing delimiter; empty when it cannot be resolved.
std::u16string GetSpecialFolderPath(TSpecialFolder AFolder);

// Windows: "ProgramFilesDir" of HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion (the 64-bit view on
// 64-bit Windows) with a trailing backslash; empty when it cannot be read. Linux has no such folder:
// always empty.
std::u16string GetProgramFilesDir();

// True on 64-bit Windows, whether this build is a 32-bit program under WOW64 or a 64-bit one.
// Linux: false.
bool IsWindows64Bit();

// The system's temporary folder with a trailing delimiter; empty when the system reports none (on
// Windows also when the path is longer than 260 characters).
std::u16string GetTempDirectory();
