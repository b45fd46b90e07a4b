/*
 * Windows window lookup: EnumWindows visits each top-level window and stops at the first caption
 * that matches. Publishing and withdrawing have nothing to do here.
 */
#include "system/WindowLookup.h"

#include <windows.h>

namespace {

// Carries the searched text in and the found window out through the callback's LPARAM.
struct TSearch {
    const std::u16string* Text;
    HWND Found;
};

BOOL CALLBACK VisitWindow(HWND AWindow, LPARAM AParam)
{
    auto* search = reinterpret_cast<TSearch*>(AParam);
    // Room for 259 characters plus the null; GetWindowTextW cuts longer captions and returns the
    // length without the null.
    wchar_t caption[kMaxCaptionLength + 1] = {};
    const int length = ::GetWindowTextW(AWindow, caption, static_cast<int>(kMaxCaptionLength + 1));
    if (length <= 0)
        return TRUE;
    const std::u16string text(caption, caption + length);
    if (!CaptionMatches(text, *search->Text))
        return TRUE;
    search->Found = AWindow;
    // FALSE ends the enumeration, so the first match wins.
    return FALSE;
}

} // namespace

std::uintptr_t FindWindowByCaption(const std::u16string& AText)
{
    TSearch search{&AText, nullptr};
    ::EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&search));
    return reinterpret_cast<std::uintptr_t>(search.Found);
}

bool PublishWindowCaption(const std::u16string&)
{
    return true;
}

void WithdrawWindowCaption()
{
}
