#pragma once

#include <string>

// Removes the machine-wide autostart of the program named AValueName (the program file's name without
// its extension). The program never writes one. Errors (usually: no administrator rights) are ignored.
// Windows: the value AValueName under HKLM\Software\Microsoft\Windows\CurrentVersion\Run.
// Linux: the entry "<AValueName>.desktop" in the "autostart" folder of each system configuration
// folder ($XDG_CONFIG_DIRS, by default /etc/xdg).
void DeleteRunValue(const std::u16string& AValueName);
