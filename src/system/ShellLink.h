#pragma once

#include <cstdint>
#include <string>

// How a started program's window first shows; the numbers are Windows' show commands. Minimised is
// the inactive form, the only minimised state a shell link keeps.
enum class TShowCommand : int {
    scHide = 0,
    scNormal = 1,
    scMaximized = 3,
    scMinimized = 7,
};

// A menu shortcut value: the key code in the low byte, plus these modifier bits.
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

// The hot key of a shell link: key code in the low byte; Shift, Ctrl and Alt as 1, 2 and 4 in the
// high byte. 0 stays 0.
std::uint16_t ShortCutToHotKey(TShortCut AShortCut);

// The extension of an autostart entry: ".lnk" on Windows, ".desktop" for an XDG autostart entry.
std::u16string LinkExtension();

// ALinkFile with the link extension appended unless it already ends in it (any letter case).
std::u16string EnsureLnkExtension(const std::u16string& ALinkFile);

// Writes a link that starts ATargetFile with AArguments in AWorkingFolder (empty: the target's
// folder); an existing link of that name is replaced. False when ALinkFile or ATargetFile is empty
// or the link could not be saved.
// Windows: a shell link. Linux: an XDG desktop entry whose Exec line starts exactly ATargetFile with
// AArguments as one single argument (never split, never expanded); the hot key and show command have
// no counterpart there and are left out.
bool CreateShortcut(const std::u16string& ALinkFile, const std::u16string& ATargetFile,
                    const std::u16string& AArguments, const std::u16string& ADescription,
                    const std::u16string& AWorkingFolder, TShortCut AHotKey, TShowCommand AShowCommand);
