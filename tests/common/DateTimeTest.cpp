/*
 * Checks the day-count encoding of dates and times: parts round-trip through encode and decode,
 * known values fix where the count starts, no minute decodes as the one before, and conversion
 * through QDateTime keeps the wall-clock time.
 */
#include "common/DateTime.h"

#include <gtest/gtest.h>

namespace {

struct RoundTripCase {
    int y, mo, d, h, mi, s, ms;
};

class DateTimeRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(DateTimeRoundTrip, DecodeGivesBackWhatWasEncoded)
{
    const auto c = GetParam();
    const TDateTimeParts p = DecodeDateTime(EncodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms));
    EXPECT_EQ(p.Year, c.y);
    EXPECT_EQ(p.Month, c.mo);
    EXPECT_EQ(p.Day, c.d);
    EXPECT_EQ(p.Hour, c.h);
    EXPECT_EQ(p.Minute, c.mi);
    EXPECT_EQ(p.Second, c.s);
    EXPECT_EQ(p.MSec, c.ms);
}

// The cases cover the zero day, a leap day, the last millisecond of a day and dates before the
// zero day.
INSTANTIATE_TEST_SUITE_P(Dates, DateTimeRoundTrip,
    testing::Values(RoundTripCase{1899, 12, 30, 0, 0, 0, 0},
                    RoundTripCase{2026, 12, 16, 7, 30, 0, 0},
                    RoundTripCase{2026, 12, 31, 23, 59, 59, 999},
                    RoundTripCase{2024, 2, 29, 12, 0, 0, 0},
                    RoundTripCase{1899, 12, 29, 6, 0, 0, 0},
                    RoundTripCase{1800, 1, 1, 18, 15, 30, 500}));

TEST(DateTime, KnownValuesOfTheDayCount)
{
    // One day after 1899-12-30 gives 1.0; noon of the following day gives 2.5.
    EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 31), 1.0);
    EXPECT_DOUBLE_EQ(EncodeDateTime(1900, 1, 1, 12), 2.5);
    // Before the zero day the fraction counts forward from midnight.
    EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 29, 6), -1.25);
    EXPECT_DOUBLE_EQ(DateOf(EncodeDateTime(2026, 12, 16, 7, 30)), EncodeDateTime(2026, 12, 16));
    EXPECT_NEAR(TimeOf(EncodeDateTime(2026, 12, 16, 7, 30)), EncodeTime(7, 30), 1e-12);
}

TEST(DateTime, MinuteBoundaryDoesNotReadAsTheMinuteBefore)
{
    // 07:30 is not exactly representable as a double; it must still decode as 07:30:00.000.
    for (int minute = 0; minute < 24 * 60; ++minute) {
        // A fixed day count plus each minute of the day, so every minute boundary is checked in
        // turn.
        const TDateTimeParts p = DecodeDateTime(45000 + EncodeTime(minute / 60, minute % 60));
        ASSERT_EQ(p.Hour * 60 + p.Minute, minute);
        ASSERT_EQ(p.Second, 0);
        ASSERT_EQ(p.MSec, 0);
    }
}

TEST(DateTime, QDateTimeConversionKeepsWallClock)
{
    const QDateTime q(QDate(2026, 3, 29), QTime(3, 0, 5, 250));
    // The round trip must compare equal as a local QDateTime, not only as an instant.
    EXPECT_EQ(ToQDateTime(FromQDateTime(q)), q);
}

} // namespace
