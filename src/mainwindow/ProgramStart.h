#pragma once

#include <QString>
#include <QStringList>

// The first command-line parameter (after the program) is "/systemstartup" in any letter case:
// the autostart entry's hidden start.
bool IsHiddenStart(const QStringList& AArguments);

// Whole-program tests put the program's clock ahead: TICKORA_TEST_CLOCK_OFFSET_SECONDS, when set,
// holds seconds added to the system clock. Answers whether the clock was moved; an unset or
// unreadable value leaves the clock alone.
bool ApplyTestClockOffset(const QString& AValue);
