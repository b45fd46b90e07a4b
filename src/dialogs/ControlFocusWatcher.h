#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Entering and leaving a control as the user sees it: a control is entered when the focus comes to
// it from elsewhere (also when its window shows or becomes active with the focus on it), and left
// when the focus moves on to another control of its window. Switching to another window and back,
// opening a popup or a message box neither leaves it nor enters it again, so nothing is spoken
// twice and no sample stops for it.
class TControlFocusWatcher : public QObject {
public:
    // Watches AControl for its lifetime (the watcher is its child). Either handler may be empty.
    TControlFocusWatcher(QWidget* AControl, std::function<void()> AOnEnter, std::function<void()> AOnExit);

    bool Entered() const { return FEntered; }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void FocusChanged(QWidget* AOld, QWidget* ANow);

    QWidget* FControl;
    std::function<void()> FOnEnter;
    std::function<void()> FOnExit;
    bool FEntered = false;
};
