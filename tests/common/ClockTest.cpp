#include "common/Clock.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Clock, ReplacedClockIsReadAndEmptyFunctionRestoresSystemClock)
{
    const TDateTime fixed = EncodeDateTime(2026, 12, 16, 7, 55, 30);
    Clock::SetNowFunction([fixed] { return fixed; });
    EXPECT_DOUBLE_EQ(Clock::Now(), fixed);

    Clock::SetNowFunction({});
    const TDateTime system = FromQDateTime(QDateTime::currentDateTime());
    EXPECT_LT(std::fabs(Clock::Now() - system), OneMinute);
}
