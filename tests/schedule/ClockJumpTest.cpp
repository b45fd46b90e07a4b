// The wall clock set by days within the minute in which an entry and the chime have just sounded:
// real time (the clock nobody sets) tells that it is the same minute still.
#include "TriggerFixture.h"

#include "schedule/MinuteTime.h"

#include <gtest/gtest.h>

using ScheduleTestSupport::At;

namespace {

struct TJumpCase {
    const char* Name;
    const char* JumpTo;   // the wall clock ten real seconds after the sounds at 08:00:05
    const char* Next0800; // the entry's next moment once the minute has passed
};

class ClockJumps : public TTriggerFixture, public testing::WithParamInterface<TJumpCase> {};

} // namespace

// An entry at 08:00 and the quarter-hour chime sound at 08:00:05; ten seconds later the clock is
// set. Ticks every second of real time for a minute and a half: nothing sounds again. At the
// entry's next moment, reached in real time, it sounds again.
TEST_P(ClockJumps, NothingSoundsTwiceWithinAMinuteOfRealTime)
{
    const TJumpCase& c = GetParam();
    FClock.Set("2026-03-10 07:59:30");
    TPlanzeit& entry = AddEntry("08:00");
    StartChimeClock(TSoundModus::sm15Min);
    TickAt(At("2026-03-10 08:00:05"));
    ASSERT_EQ(Plays(entry), 1);
    ASSERT_EQ(Chimes(), 1);

    FClock.Advance(10000);
    FClock.Jump(c.JumpTo);
    for (int second = 0; second < 90; ++second) {
        Tick();
        FClock.Advance(1000);
    }
    EXPECT_EQ(Plays(entry), 1) << "the entry sounded twice within a minute of real time";
    EXPECT_EQ(Chimes(), 1) << "the chime sounded twice within a minute of real time";
    EXPECT_EQ(entry.Zeit(), At(c.Next0800));

    TickAt(At(c.Next0800) + 5 * OneMinute / 60);
    EXPECT_EQ(Plays(entry), 2) << "silenced beyond its minute";
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, ClockJumps,
    testing::Values(TJumpCase{"BackTwoDays", "2026-03-08 08:00:15", "2026-03-09 08:00:00"},
                    TJumpCase{"ForwardThreeDays", "2026-03-13 08:00:15", "2026-03-14 08:00:00"},
                    TJumpCase{"BackThreeDays", "2026-03-07 08:00:15", "2026-03-08 08:00:00"},
                    TJumpCase{"BackAMinute", "2026-03-10 07:59:15", "2026-03-11 08:00:00"},
                    TJumpCase{"BackTwentySeconds", "2026-03-10 07:59:55", "2026-03-11 08:00:00"},
                    TJumpCase{"ForwardAMinute", "2026-03-10 08:01:15", "2026-03-11 08:00:00"},
                    TJumpCase{"ForwardADay", "2026-03-11 08:00:15", "2026-03-12 08:00:00"}),
    [](const testing::TestParamInfo<TJumpCase>& AInfo) { return std::string(AInfo.param.Name); });

namespace {
class RealTimeRules : public TTriggerFixture {};
} // namespace

// Suspended right after the entry sounded, resumed a day later in the same minute: a day of real time
// has passed (the clock nobody sets runs on through a suspend), so it sounds.
TEST_F(RealTimeRules, ADayLaterAfterASuspendTheEntrySoundsAgain)
{
    FClock.Set("2026-03-10 07:59:30");
    TPlanzeit& entry = AddEntry("08:00");
    TickAt(At("2026-03-10 08:00:40"));
    FStandBy = true;
    Tick();
    FStandBy = false;
    TickAt(At("2026-03-11 08:00:02"));
    EXPECT_EQ(Plays(entry), 2);
}

// The user moves an entry that has just sounded to the next minute: it sounds there, a few real
// seconds after its first sound.
TEST_F(RealTimeRules, AnEntryMovedToTheNextMinuteRightAfterItSoundedSoundsThere)
{
    FClock.Set("2026-03-10 07:59:30");
    TPlanzeit& entry = AddEntry("08:00");
    TickAt(At("2026-03-10 08:00:50"));
    TDateTime next = 0;
    ASSERT_TRUE(TryParseTimeOfDay(u"08:01", next));
    entry.SetZeit(next);
    FClock.Advance(10000);
    Tick();
    EXPECT_EQ(Plays(entry), 2);
}
