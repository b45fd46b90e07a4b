#include "system/ForegroundWindow.h"

#include <windows.h>

namespace {

void BringToFront(HWND AWindow)
{
    BringWindowToTop(AWindow);
    SetForegroundWindow(AWindow);
}

} // namespace

bool ForceForegroundWindow(std::uintptr_t AWindow)
{
    const HWND window = reinterpret_cast<HWND>(AWindow);
    if (!window || !IsWindow(window))
        return false;
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    if (GetForegroundWindow() == window)
        return true;

    // Windows lets only the foreground thread hand the foreground on: share its input state for the
    // moment of the switch.
    const DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    const DWORD windowThread = GetWindowThreadProcessId(window, nullptr);
    if (foregroundThread != 0 && AttachThreadInput(windowThread, foregroundThread, TRUE)) {
        BringToFront(window);
        AttachThreadInput(windowThread, foregroundThread, FALSE);
        return GetForegroundWindow() == window;
    }

    // Otherwise lift the foreground lock for the moment and put it back as it was.
    DWORD lockTimeout = 0;
    const bool haveTimeout = SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &lockTimeout, 0) != 0;
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
    BringToFront(window);
    if (haveTimeout)
        SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                              reinterpret_cast<void*>(static_cast<std::uintptr_t>(lockTimeout)), SPIF_SENDCHANGE);
    return GetForegroundWindow() == window;
}
