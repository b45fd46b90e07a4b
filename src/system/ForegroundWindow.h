#pragma once

#include <cstdint>

// Restores AWindow if it is minimised and makes it the active foreground window; true when it is
// the foreground window afterwards. AWindow is an opaque handle: on Windows the HWND, on Linux the
// address of the program's own QWindow. A handle that is no (longer a) window answers false.
bool ForceForegroundWindow(std::uintptr_t AWindow);
