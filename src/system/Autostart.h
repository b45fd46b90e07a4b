#pragma once

#include <string>

// The autostart entry: a link in the user's Startup folder (Linux: an XDG autostart entry) that
// starts the program hidden with "/systemstartup". Whether autostart is on is the existence of that
// link, nothing else.

inline constexpr char16_t SystemStartupParameter[] = u"/systemstartup";

// The Startup folder followed by the program file's name with the link extension in place of its
// own; empty when the Startup folder cannot be resolved.
std::u16string StartupLinkFilename(const std::u16string& AProgramFile);

// AktivS true writes the link to AProgramFile (replacing one that is there, even a write-protected
// one), false removes it; removing a missing link is success.
bool ProgInStartup(const std::u16string& ALinkFile, const std::u16string& AProgramFile, bool AktivS);

// Reading the autostart state: the link file exists.
bool AutostartS(const std::u16string& ALinkFile);
