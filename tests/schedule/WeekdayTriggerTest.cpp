// Entries on chosen weekdays: due at their minute on those days only, with every promise of the
// daily entry kept (never late, never twice, clock changes, suspend, midnight, daylight saving).
#include "TriggerFixture.h"

#include "schedule/MinuteTime.h"
#include "schedule/Wochentage.h"


#include <gtest/gtest.h>

#include <random>
#include <set>

using ScheduleTestSupport::At;

namespace {

// 9 March 2026 is a Monday.
constexpr TWochentage kMo = 0x01;
// The masks give each weekday one bit, from Monday at 0x01 to Sunday at 0x40, in the order the day
// texts in the settings tests show (0x15 reads Mo, Mi, Fr), so kSaSo is 0x20 | 0x40.
constexpr TWochentage kSo = 0x40;
constexpr TWochentage kSaSo = 0x60;

// One scenario: an entry at Time on the days Tage, with the clock at Start before the entry
// exists, then Ticks replayed in their order. Plays counts the sounds over all ticks, and Next is
// the entry's next moment afterwards.
struct TWeekdayCase {
    const char* Name;
    const char* Time;
    TWochentage Tage;
    const char* Start;
    std::vector<const char*> Ticks;
    int Plays;
    const char* Next;
};

class WeekdayDays : public TTriggerFixture, public testing::WithParamInterface<TWeekdayCase> {};

} // namespace

// The clock is set before AddEntry so the entry's first moment is reckoned from Start. The days
// come afterwards, so SetWochentage itself has to move that moment onto a chosen day.
TEST_P(WeekdayDays, SoundOnTheirDaysOnlyOnceAndNeverLate)
{
    const TWeekdayCase& c = GetParam();
    FClock.Set(c.Start);
    TPlanzeit& entry = AddEntry(c.Time);
    entry.SetWochentage(c.Tage);
    // Ticks need not ascend: one earlier than the tick before stands for the clock set back, and a
    // gap of days stands for a suspended machine.
    for (const char* tick : c.Ticks)
        TickAt(At(tick));
    EXPECT_EQ(Plays(entry), c.Plays);
    EXPECT_EQ(entry.Zeit(), At(c.Next));
}

// In the first case 13 March is a Friday. 08:00:05 plays, 08:00:40 is the same minute and stays
// silent, and Saturday and Sunday stay silent. Monday 08:00:05 plays and 08:00:50 does not, giving
// 2 plays and Tuesday 17 March as the next moment.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeekdayDays,
    testing::Values(
        TWeekdayCase{"WorkdaysSoundOnFridayAndMondayNotAtTheWeekend", "08:00", kWerktage, "2026-03-13 07:59:30",
                     {"2026-03-13 08:00:05", "2026-03-13 08:00:40", "2026-03-14 08:00:05", "2026-03-15 08:00:05",
                      "2026-03-16 08:00:05", "2026-03-16 08:00:50"},
                     2, "2026-03-17 08:00:00"},
        TWeekdayCase{"WrittenOnSaturdayTheNextMomentIsMonday", "08:00", kWerktage, "2026-03-14 07:00:00",
                     {"2026-03-14 07:59:59", "2026-03-14 08:00:00", "2026-03-15 08:00:30"}, 0, "2026-03-16 08:00:00"},
        TWeekdayCase{"SuspendedOverTheWeekendNothingPlaysLate", "08:00", kWerktage, "2026-03-13 07:50:00",
                     {"2026-03-13 07:55:00", "2026-03-16 08:10:05", "2026-03-16 08:11:00"}, 0, "2026-03-17 08:00:00"},
        TWeekdayCase{"ClockSetForwardOverTheMomentSkipsIt", "08:00", kWerktage, "2026-03-13 07:58:00",
                     {"2026-03-13 07:59:10", "2026-03-16 08:05:00"}, 0, "2026-03-17 08:00:00"},
        TWeekdayCase{"ClockSetBackOverThePlayedMinuteStaysSilent", "08:00", kMo, "2026-03-16 07:59:00",
                     {"2026-03-16 08:00:10", "2026-03-16 08:01:00", "2026-03-16 07:59:00", "2026-03-16 08:00:20",
                      "2026-03-16 08:00:59"},
                     1, "2026-03-23 08:00:00"},
        TWeekdayCase{"ClockSetBackAWeekSoundsOnTheMondayThatComesAgain", "08:00", kMo, "2026-03-16 07:59:00",
                     {"2026-03-16 08:00:10", "2026-03-09 07:59:30", "2026-03-09 08:00:00", "2026-03-09 08:00:30"},
                     2, "2026-03-16 08:00:00"},
        TWeekdayCase{"ClockSetBackToSundaySoundsNotBeforeMonday", "08:00", kMo, "2026-03-16 07:59:00",
                     {"2026-03-16 08:00:10", "2026-03-15 08:00:10", "2026-03-15 23:00:00"}, 1, "2026-03-23 08:00:00"},
        TWeekdayCase{"MidnightOnMondayOnly", "00:00", kMo, "2026-03-15 23:58:00",
                     {"2026-03-15 23:59:30", "2026-03-16 00:00:05", "2026-03-16 00:00:30", "2026-03-17 00:00:05"},
                     1, "2026-03-23 00:00:00"},
        TWeekdayCase{"OneMinuteBeforeMidnightOnSundayOnly", "23:59", kSo, "2026-03-14 23:58:00",
                     {"2026-03-14 23:59:10", "2026-03-15 23:59:10", "2026-03-15 23:59:50", "2026-03-16 00:00:10",
                      "2026-03-16 23:59:10"},
                     1, "2026-03-22 23:59:00"},
        TWeekdayCase{"TheWeekendEntryAcrossAWeek", "08:00", kSaSo, "2026-03-13 07:00:00",
                     {"2026-03-13 08:00:05", "2026-03-14 08:00:05", "2026-03-15 08:00:05", "2026-03-16 08:00:05",
                      "2026-03-20 08:00:05"},
                     2, "2026-03-21 08:00:00"}),
    [](const testing::TestParamInfo<TWeekdayCase>& AInfo) { return std::string(AInfo.param.Name); });

namespace {
class WeekdayRules : public TTriggerFixture {};
} // namespace

TEST_F(WeekdayRules, ChangedDaysMoveTheNextMomentBothWays)
{
    FClock.Set("2026-03-10 07:00:00"); // Tuesday
    TPlanzeit& entry = AddEntry("08:00");
    EXPECT_EQ(entry.Zeit(), At("2026-03-10 08:00:00"));
    entry.SetWochentage(kSaSo);
    // Changing the days recomputes the next moment at once: from Tuesday 07:00 with Saturday and
    // Sunday chosen, it jumps to Saturday 14 March.
    EXPECT_EQ(entry.Zeit(), At("2026-03-14 08:00:00"));
    TickAt(At("2026-03-10 08:00:10"));
    // The tick falls in the Tuesday minute, which is no longer one of the entry's days, so nothing
    // sounds.
    EXPECT_EQ(Plays(entry), 0);
    // Every day again, still within the minute: the entry is due at once, as one written anew.
    entry.SetWochentage(kAlleWochentage);
    TickAt(At("2026-03-10 08:00:40"));
    EXPECT_EQ(Plays(entry), 1);
    // After the play the next moment moves on to Wednesday, not back to the minute just played.
    EXPECT_EQ(entry.Zeit(), At("2026-03-11 08:00:00"));
    // No day at all would silence the entry for good: it counts as every day.
    entry.SetWochentage(kKeinWochentag);
    EXPECT_EQ(entry.Wochentage(), kAlleWochentage);
}

TEST_F(WeekdayRules, TwoWeeksOfIrregularTicksPlayEachEntryOnceOnEachOfItsDays)
{
    FClock.Set("2026-03-08 23:50:00"); // Sunday evening
    struct TEntryDays {
        const char* Time;
        TWochentage Tage;
    };
    // Two entries share 23:59 on disjoint days: Sunday alone, and 0x3E (Tuesday to Saturday by the
    // bit order above). Each 23:59 must therefore play only the entry whose day it is.
    const TEntryDays plan[] = {{"00:00", kWerktage}, {"06:30", kMo}, {"08:00", 0x15}, {"12:00", kSaSo},
                               {"18:45", kAlleWochentage}, {"23:59", kSo}, {"23:59", 0x3E}};
    std::vector<TPlanzeit*> entries;
    // These are the minutes of the day of each entry's first moment; as each entry keeps its time
    // of day, these are the minutes that always get a tick.
    std::set<int> dueMinutes;
    for (const TEntryDays& e : plan) {
        entries.push_back(&AddEntry(e.Time));
        entries.back()->SetWochentage(e.Tage);
        dueMinutes.insert(MinuteOfDay(entries.back()->Zeit()));
    }
    // A fixed seed makes the irregular ticks the same in every run, so a failure can be repeated.
    std::mt19937 random(20260309);
    const TDateTime start = At("2026-03-09 00:00:00");
    constexpr int kDays = 14;
    // 14 × 1440 = 20160 minutes, counted from Monday 9 March 00:00.
    for (int minute = 0; minute < kDays * 24 * 60; ++minute) {
        // Due minutes get one to three ticks; of the others about one in twenty gets one.
        int ticks = dueMinutes.count(minute % (24 * 60)) > 0 ? 1 + static_cast<int>(random() % 3)
                                                               : (random() % 20 == 0 ? 1 : 0);
        // A set keeps the seconds distinct and iterates them in ascending order, so the ticks
        // within one minute never go back.
        std::set<int> seconds;
        while (static_cast<int>(seconds.size()) < ticks)
            seconds.insert(static_cast<int>(random() % 60));
        for (int second : seconds)
            TickAt(start + minute * OneMinute + EncodeTime(0, 0, second, static_cast<int>(random() % 1000)));
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        int expected = 0;
        // Day 0 is Monday 9 March, so day % 7 is the weekday index HatWochentag takes. Over the 14
        // days kMo gives 2 plays, kSaSo 4 and kAlleWochentage 14.
        for (int day = 0; day < kDays; ++day)
            expected += HatWochentag(plan[i].Tage, day % 7) ? 1 : 0;
        EXPECT_EQ(Plays(*entries[i]), expected) << plan[i].Time << " " << int(plan[i].Tage);
    }
}

namespace {
// FromUtc and ToUtc bound the run in UTC, so the Berlin offset decides the local times. The three
// counts are the plays of the entries at 01:30, 02:30 and 03:30.
struct TDstWeekdayCase {
    const char* Name;
    const char* FromUtc;
    const char* ToUtc;
    int Plays0130, Plays0230, Plays0330;
    const char* Next0230;
};
class WeekdayDaylightSaving : public TTriggerFixture, public testing::WithParamInterface<TDstWeekdayCase> {};
} // namespace

// Sunday-only entries through the Sundays the clocks change in Berlin, from Saturday evening on.
TEST_P(WeekdayDaylightSaving, TheChangeOfTheClockOnSundayKeepsTheRules)
{
    const TDstWeekdayCase& c = GetParam();
    SetBerlinClock(c.FromUtc);
    TPlanzeit& e0130 = AddEntry("01:30");
    TPlanzeit& e0230 = AddEntry("02:30");
    TPlanzeit& e0330 = AddEntry("03:30");
    for (TPlanzeit* e : {&e0130, &e0230, &e0330})
        e->SetWochentage(kSo);
    TickBerlinClockUntil(c.ToUtc);
    EXPECT_EQ(Plays(e0130), c.Plays0130);
    EXPECT_EQ(Plays(e0230), c.Plays0230);
    EXPECT_EQ(Plays(e0330), c.Plays0330);
    // 02:30 lies in the hour the change skips or repeats, so its next moment shows where that
    // entry goes after the Sunday.
    EXPECT_EQ(e0230.Zeit(), At(c.Next0230));
}

// Both runs start at 23:58 local time on the Friday (UTC+1 in March, UTC+2 in October) and end at
// 23:59:30 local time on the Monday. The Sunday-only entries therefore also meet a Saturday and a
// Monday on which they must stay silent.
INSTANTIATE_TEST_SUITE_P(
    Berlin, WeekdayDaylightSaving,
    testing::Values(
        // 29 March 2026: 02:00 CET jumps to 03:00 CEST; 02:30 does not exist that Sunday.
        TDstWeekdayCase{"Spring", "2026-03-27 22:58:00", "2026-03-30 21:59:30", 1, 0, 1, "2026-04-05 02:30:00"},
        // 25 October 2026: 02:00 to 03:00 comes twice; each entry still sounds once.
        TDstWeekdayCase{"Autumn", "2026-10-23 21:58:00", "2026-10-26 22:59:30", 1, 1, 1, "2026-11-01 02:30:00"}),
    [](const testing::TestParamInfo<TDstWeekdayCase>& AInfo) { return std::string(AInfo.param.Name); });
