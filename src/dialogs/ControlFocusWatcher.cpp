#include "dialogs/ControlFocusWatcher.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

TControlFocusWatcher::TControlFocusWatcher(QWidget* AControl, std::function<void()> AOnEnter,
                                           std::function<void()> AOnExit)
    : QObject(AControl)
    , FControl(AControl)
    , FOnEnter(std::move(AOnEnter))
    , FOnExit(std::move(AOnExit))
{
    connect(qApp, &QApplication::focusChanged, this, &TControlFocusWatcher::FocusChanged);
    FControl->window()->installEventFilter(this);
}

void TControlFocusWatcher::FocusChanged(QWidget* /*AOld*/, QWidget* ANow)
{
    if (ANow == FControl) {
        if (!FEntered) {
            FEntered = true;
            if (FOnEnter)
                FOnEnter();
        }
    } else if (FEntered && ANow && ANow->window() == FControl->window()) {
        // Another control of the same window has the focus now. Focus that went to another window
        // (a popup, a message box, another program) comes back here.
        FEntered = false;
        if (FOnExit)
            FOnExit();
    }
}

bool TControlFocusWatcher::eventFilter(QObject* /*AWatched*/, QEvent* AEvent)
{
    // A window shown again is entered anew.
    if (AEvent->type() == QEvent::Hide)
        FEntered = false;
    return false;
}
