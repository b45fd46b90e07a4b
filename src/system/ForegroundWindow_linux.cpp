#include "system/ForegroundWindow.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

bool ForceForegroundWindow(std::uintptr_t AWindow)
{
    // The handle is a QWindow's address; only a window that still exists is touched.
    QWindow* window = nullptr;
    for (QWindow* candidate : QGuiApplication::allWindows())
        if (reinterpret_cast<std::uintptr_t>(candidate) == AWindow)
            window = candidate;
    if (!window || AWindow == 0)
        return false;

    if (window->windowStates() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    if (QGuiApplication::focusWindow() != window) {
        window->raise();
        window->requestActivate();
    }
    // The restore and the activation arrive as window-system events; hand over only those before
    // asking. Posted events, timers and queued calls must not run in here: the caller may be one
    // relayed command, and the next one (a close, say) waits its turn.
    QWindowSystemInterface::flushWindowSystemEvents(QEventLoop::ExcludeUserInputEvents);
    return QGuiApplication::focusWindow() == window;
}
