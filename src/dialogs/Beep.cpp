/*
 * Routes the message beep through a replaceable function held in one static, and falls back to
 * Qt's beep while none is set.
 */
#include "dialogs/Beep.h"

#include <QApplication>

namespace {
std::function<void()>& BeepFunction()
{
    static std::function<void()> beep;
    return beep;
}
} // namespace

void MessageBeep()
{
    if (const auto& beep = BeepFunction())
        beep();
    else
        QApplication::beep();
}

std::function<void()> SetBeepFunction(std::function<void()> ABeep)
{
    std::function<void()> old = std::move(BeepFunction());
    BeepFunction() = std::move(ABeep);
    return old;
}
