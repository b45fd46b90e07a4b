/*
 * Checks the minute helpers on date-time doubles. TruncToMinute must give exactly the double that
 * EncodeDateTime builds for the same minute, and ZeitToString writes zero-padded hours and
 * minutes. MinuteOfDay counts minutes since midnight. TryParseTimeOfDay accepts only well-formed
 * times and leaves its output alone on failure. Exact equality is used throughout, since truncated
 * minutes are compared as doubles.
 */
#include "ScheduleTestSupport.h"
#include "schedule/MinuteTime.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using ScheduleTestSupport::At;

TEST(TruncToMinute, DropsSecondsAndEqualsTheMinuteRebuilt)
{
    // Doubles of the same minute taken at different seconds must compare equal exactly.
    const TDateTime minute = EncodeDateTime(2026, 3, 10, 7, 30);
    for (int second : {0, 1, 29, 30, 59}) {
        for (int msec : {0, 1, 499, 999}) {
            EXPECT_EQ(TruncToMinute(EncodeDateTime(2026, 3, 10, 7, 30, second, msec)), minute) << second << "." << msec;
        }
    }
    // The last millisecond of a day stays in that day's 23:59 and is not rounded into the next
    // day.
    EXPECT_EQ(TruncToMinute(EncodeDateTime(2026, 3, 10, 23, 59, 59, 999)), EncodeDateTime(2026, 3, 10, 23, 59));
    // Arithmetic on the double leaves tiny residues; the rebuilt value has none.
    const TDateTime sum = EncodeDateTime(2026, 3, 9, 7, 30) + 1.0 + EncodeTime(0, 0, 12);
    // The sum starts a day earlier and adds a day and twelve seconds; its truncation must still
    // match the rebuilt 07:30 exactly.
    EXPECT_EQ(TruncToMinute(sum), minute);
    EXPECT_LT(TruncToMinute(At("2026-03-10 07:29:59")), TruncToMinute(At("2026-03-10 07:30:00")));
}

TEST(ZeitToString, HoursAndMinutesWithColon)
{
    EXPECT_EQ(ZeitToString(EncodeTime(7, 5)), "07:05");
    EXPECT_EQ(ZeitToString(EncodeDateTime(2026, 12, 31, 23, 59, 59, 999)), "23:59");
    EXPECT_EQ(ZeitToString(EncodeDateTime(2026, 1, 1, 0, 0)), "00:00");
    // 13:07:40 counts as 13 * 60 + 7 = 787; the seconds are dropped.
    EXPECT_EQ(MinuteOfDay(EncodeDateTime(2026, 1, 1, 13, 7, 40)), 13 * 60 + 7);
}

struct TTimeCase {
    const char* Text;
    bool Ok;
    int Hour, Minute, Second;
};

class TimeOfDayParse : public testing::TestWithParam<TTimeCase> {};

TEST_P(TimeOfDayParse, ReadsOnlyValidTimes)
{
    const TTimeCase& c = GetParam();
    // A sentinel that the parser must leave unchanged whenever it refuses.
    TDateTime value = 0.5;
    EXPECT_EQ(TryParseTimeOfDay(QString::fromUtf8(c.Text), value), c.Ok) << c.Text;
    if (c.Ok)
        EXPECT_EQ(value, EncodeTime(c.Hour, c.Minute, c.Second)) << c.Text;
    else
        EXPECT_EQ(value, 0.5) << c.Text;
}

// Single-digit hours and minutes are accepted, and seconds are optional. Hour 24, minute or second
// 60, a missing part, three hour digits, trailing text, a dot, a sign and fullwidth digits are
// refused.
INSTANTIATE_TEST_SUITE_P(Texts, TimeOfDayParse,
                         testing::Values(TTimeCase{"07:30", true, 7, 30, 0}, TTimeCase{"7:30", true, 7, 30, 0},
                                         TTimeCase{"7:5", true, 7, 5, 0}, TTimeCase{"23:59:59", true, 23, 59, 59},
                                         TTimeCase{"00:00", true, 0, 0, 0}, TTimeCase{"25:99", false, 0, 0, 0},
                                         TTimeCase{"24:00", false, 0, 0, 0}, TTimeCase{"12:60", false, 0, 0, 0},
                                         TTimeCase{"12:00:60", false, 0, 0, 0}, TTimeCase{"12", false, 0, 0, 0},
                                         TTimeCase{"12:", false, 0, 0, 0}, TTimeCase{":30", false, 0, 0, 0},
                                         TTimeCase{"123:00", false, 0, 0, 0}, TTimeCase{"12:00x", false, 0, 0, 0},
                                         TTimeCase{"a.wav", false, 0, 0, 0}, TTimeCase{"", false, 0, 0, 0},
                                         TTimeCase{"-1:00", false, 0, 0, 0}, TTimeCase{"12.30", false, 0, 0, 0},
                                         TTimeCase{"１２:３０", false, 0, 0, 0}));

TEST(TruncToMinute, EqualsTheMinuteRebuiltFromItsCalendarPartsAcrossTheWholeRange)
{
    // Found without the calendar for speed: it must give the very same double as the rebuild,
    // before the zero day as after it, and next to day and minute boundaries.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> anyDay(-693593.0, 2958465.0);
    // Signed zeros, negative fractions and values a hair either side of a day boundary test where
    // truncation and sign interact.
    std::vector<double> values{0.0, -0.0, 0.5, -0.5, -1.25, 1.0 - 1e-12, -1.0 + 1e-12, 46091.999999999, 46091.0000001};
    for (int i = 0; i < 20000; ++i)
        values.push_back(anyDay(random));
    for (const double value : values) {
        const TDateTimeParts p = DecodeDateTime(value);
        EXPECT_EQ(TruncToMinute(value), EncodeDateTime(p.Year, p.Month, p.Day, p.Hour, p.Minute)) << value;
        EXPECT_EQ(MinuteOfDay(value), p.Hour * 60 + p.Minute) << value;
    }
}
