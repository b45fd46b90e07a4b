#include "system/ForegroundWindow.h"

#include <QGuiApplication>
#include <QWindow>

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
    if (QGuiApplication::focusWindow() == window)
        return true;
    window->raise();
    window->requestActivate();
    // Activation arrives as a window-system event; hand it to Qt before asking.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return QGuiApplication::focusWindow() == window;
}
