#pragma once

#include <functional>

// The platform's default message beep. Tests replace it to hear it.
void MessageBeep();
// Replaces the beep; an empty function restores the platform's. Answers the previous one.
std::function<void()> SetBeepFunction(std::function<void()> ABeep);
