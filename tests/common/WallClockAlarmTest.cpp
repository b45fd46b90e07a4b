// The alarm that wakes the program at a moment of the wall clock.
#include "common/WallClockAlarm.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// A real timerfd: due at its moment, and armed anew it replaces the earlier moment.
TEST(WallClockAlarm, WakesAtItsMomentAndArmingAgainReplacesIt)
{
    TWallClockAlarm alarm;
    QSignalSpy due(&alarm, &TWallClockAlarm::Due);
    alarm.ArmIn(60 * 60 * 1000);
    alarm.ArmIn(20);
    EXPECT_TRUE(alarm.Armed());
    ASSERT_TRUE(due.wait(5000));
    EXPECT_EQ(due.count(), 1);
    EXPECT_FALSE(alarm.Armed());

    alarm.ArmIn(20);
    alarm.Disarm();
    EXPECT_FALSE(due.wait(200)) << "a disarmed alarm stays silent";
}
