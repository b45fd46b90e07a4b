/*
 * Turns a menu shortcut value into a shell link's hot key, and makes sure a link file name ends in
 * the platform's link extension.
 */
#include "system/ShellLink.h"

#include "system/SystemPaths.h"

std::uint16_t ShortCutToHotKey(TShortCut AShortCut)
{
    std::uint16_t modifiers = 0;
    if (AShortCut & scShift)
        modifiers |= 1;
    if (AShortCut & scCtrl)
        modifiers |= 2;
    if (AShortCut & scAlt)
        modifiers |= 4;
    // Ctrl+A as 0x4041 gives 0x41 | 2 << 8 = 0x0241.
    return std::uint16_t((AShortCut & 0xFF) | (modifiers << 8));
}

std::u16string EnsureLnkExtension(const std::u16string& ALinkFile)
{
    const std::u16string extension = LinkExtension();
    const std::u16string name = SystemPaths::ExtractFileName(ALinkFile);
    // Only the file name part is compared, so a folder name ending in the extension does not
    // count; "Run.DESKTOP" stays as it is.
    if (name.size() >= extension.size()
        && SystemPaths::SameTextAscii(name.substr(name.size() - extension.size()), extension))
        return ALinkFile;
    return ALinkFile + extension;
}
