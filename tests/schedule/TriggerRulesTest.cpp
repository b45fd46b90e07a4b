#include "TriggerFixture.h"

#include "TestEnvironment.h"
#include "common/Clock.h"
#include "schedule/MinuteTime.h"
#include "schedule/ProgramValues.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>
#include <set>

using ScheduleTestSupport::At;

// A day in the life of one entry at 08:00 (plus one at 08:30 that nothing disturbs), the chime
// every quarter hour: ticks as the timer, the machine or the user's clock deliver them.
struct TDayCase {
    const char* Name;
    const char* Start; // program start: the entries are loaded, the chime clock made
    std::vector<const char*> Ticks;
    int Plays0800;
    const char* Next0800; // the 08:00 entry's next due moment after the last tick
    int Plays0830;
    QStringList Chimes;
};

class TriggerDays : public TTriggerFixture, public testing::WithParamInterface<TDayCase> {};

TEST_P(TriggerDays, PlayEachDueMinuteOnceAndNeverLate)
{
    const TDayCase& c = GetParam();
    FClock.Set(c.Start);
    TPlanzeit& at0800 = AddEntry("08:00", QStringLiteral("a.wav"));
    TPlanzeit& at0830 = AddEntry("08:30", QStringLiteral("b.wav"));
    StartChimeClock(TSoundModus::sm15Min);
    for (const char* tick : c.Ticks)
        TickAt(At(tick));
    EXPECT_EQ(Plays(at0800), c.Plays0800);
    EXPECT_EQ(Plays(at0830), c.Plays0830);
    EXPECT_EQ(at0800.Zeit(), At(c.Next0800));
    EXPECT_EQ(ChimeMinutes(), c.Chimes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerDays,
    testing::Values(
        TDayCase{"FirstTickOfTheMinutePlaysTheRestDoNot", "2026-03-10 07:59:30",
                 {"2026-03-10 07:59:59", "2026-03-10 08:00:00", "2026-03-10 08:00:01", "2026-03-10 08:00:30",
                  "2026-03-10 08:00:59", "2026-03-10 08:01:00", "2026-03-10 08:30:00"},
                 1, "2026-03-11 08:00:00", 1, {"08:00", "08:30"}},
        TDayCase{"LastSecondOfTheMinuteStillPlays", "2026-03-10 07:59:30",
                 {"2026-03-10 07:59:58", "2026-03-10 08:00:59", "2026-03-10 08:30:59"},
                 1, "2026-03-11 08:00:00", 1, {"08:00", "08:30"}},
        TDayCase{"SuspendFrom0755To0810PlaysNothingLate", "2026-03-10 07:50:00",
                 {"2026-03-10 07:54:00", "2026-03-10 07:55:00", "2026-03-10 08:10:05", "2026-03-10 08:11:00",
                  "2026-03-10 08:30:10"},
                 0, "2026-03-11 08:00:00", 1, {"08:30"}},
        TDayCase{"ClockSetForwardOverTheEntrySkipsIt", "2026-03-10 07:58:00",
                 {"2026-03-10 07:58:10", "2026-03-10 07:59:10", "2026-03-10 08:05:00", "2026-03-10 08:05:01",
                  "2026-03-10 08:30:00"},
                 0, "2026-03-11 08:00:00", 1, {"08:30"}},
        // Set back over an entry that has sounded: the entry stays silent, the chime reaches
        // its quarter a second time and sounds again.
        TDayCase{"ClockSetBackOverAPlayedEntry", "2026-03-10 07:59:00",
                 {"2026-03-10 08:00:10", "2026-03-10 08:01:00", "2026-03-10 07:59:00", "2026-03-10 07:59:40",
                  "2026-03-10 08:00:05", "2026-03-10 08:00:30", "2026-03-10 08:30:01"},
                 1, "2026-03-11 08:00:00", 1, {"08:00", "08:00", "08:30"}},
        // Set back before the entry had its minute: it still plays, once.
        TDayCase{"ClockSetBackBeforeTheEntry", "2026-03-10 07:40:00",
                 {"2026-03-10 07:50:00", "2026-03-10 07:20:00", "2026-03-10 07:59:59", "2026-03-10 08:00:00",
                  "2026-03-10 08:00:02"},
                 1, "2026-03-11 08:00:00", 0, {"08:00"}},
        // Set back by a day after the entry sounded: yesterday's minutes come again, the entries
        // sound in them, also in the minute the clock lands in.
        TDayCase{"ClockSetBackADay", "2026-03-10 07:59:00",
                 {"2026-03-10 08:00:10", "2026-03-10 08:01:00", "2026-03-09 08:00:20", "2026-03-09 08:00:40",
                  "2026-03-09 08:30:01"},
                 2, "2026-03-10 08:00:00", 1, {"08:00", "08:00", "08:30"}},
        // Set back by less than a day to just after a played minute: that minute, reached again, stays
        // silent; the entry not yet played sounds in the day that comes again.
        TDayCase{"ClockSetBackNearlyADayOverAPlayedEntry", "2026-03-10 07:59:00",
                 {"2026-03-10 08:00:10", "2026-03-09 08:01:10", "2026-03-09 08:30:00", "2026-03-10 07:59:59",
                  "2026-03-10 08:00:30"},
                 1, "2026-03-11 08:00:00", 1, {"08:00", "08:30", "08:00"}},
        // Set back by days: the schedule sounds on the day the clock shows.
        TDayCase{"ClockSetBackAWeek", "2026-03-10 08:10:00",
                 {"2026-03-10 08:10:01", "2026-03-03 07:59:30", "2026-03-03 08:00:00", "2026-03-03 08:30:00"},
                 1, "2026-03-04 08:00:00", 1, {"08:00", "08:30"}},
        TDayCase{"StartInTheEntrysMinutePlaysAtOnceButNoChime", "2026-03-10 08:00:10",
                 {"2026-03-10 08:00:11", "2026-03-10 08:00:50", "2026-03-10 08:14:59", "2026-03-10 08:15:00"},
                 1, "2026-03-11 08:00:00", 0, {"08:15"}},
        TDayCase{"StartAfterTheEntryWaitsForTomorrow", "2026-03-10 08:01:00",
                 {"2026-03-10 08:01:01", "2026-03-11 07:59:59", "2026-03-11 08:00:00"},
                 1, "2026-03-12 08:00:00", 0, {"08:00"}},
        TDayCase{"NoTicksAtAllMovesNothing", "2026-03-10 07:00:00", {}, 0, "2026-03-10 08:00:00", 0, {}}),
    [](const testing::TestParamInfo<TDayCase>& AInfo) { return std::string(AInfo.param.Name); });

namespace {
class TriggerRules : public TTriggerFixture {};
} // namespace

TEST_F(TriggerRules, FortyEightHoursOfIrregularTicksPlayEachEntryOncePerDay)
{
    FClock.Set("2026-06-01 05:59:30");
    const char* times[] = {"00:00", "06:00", "06:01", "07:30", "12:00", "12:15", "18:45", "23:59"};
    std::vector<TPlanzeit*> entries;
    for (const char* time : times)
        entries.push_back(&AddEntry(time, QStringLiteral("a.wav")));
    TPlanzeit& inactive = AddEntry("09:00", QStringLiteral("b.wav"), false);
    StartChimeClock(TSoundModus::sm60Min);

    std::set<int> dueMinutes;
    for (const char* time : times) {
        TDateTime t = 0;
        ASSERT_TRUE(TryParseTimeOfDay(QString::fromLatin1(time), t));
        dueMinutes.insert(MinuteOfDay(t));
    }
    // Every minute gets zero to three ticks at random seconds; minutes where something is due
    // get at least one, every other minute may have none.
    std::mt19937 random(20260601);
    const TDateTime start = At("2026-06-01 06:00:00");
    int fullHoursTicked = 0;
    for (int minute = 0; minute < 48 * 60; ++minute) {
        const int ofDay = (6 * 60 + minute) % (24 * 60);
        const bool due = dueMinutes.count(ofDay) > 0 || ofDay % 60 == 0;
        int ticks = static_cast<int>(random() % 4);
        if (due && ticks == 0)
            ticks = 1;
        std::set<int> seconds;
        while (static_cast<int>(seconds.size()) < ticks)
            seconds.insert(static_cast<int>(random() % 60));
        for (int second : seconds)
            TickAt(start + minute * OneMinute + EncodeTime(0, 0, second, static_cast<int>(random() % 1000)));
        if (ofDay % 60 == 0)
            ++fullHoursTicked;
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(Plays(*entries[i]), 2) << times[i];
    EXPECT_EQ(Plays(inactive), 0);
    EXPECT_EQ(Chimes(), fullHoursTicked);
    EXPECT_EQ(Chimes(), 48);
}

// The clock gives Berlin wall time for a UTC instant; ticks come every 23 or 41 real seconds.
struct TDstCase {
    const char* Name;
    const char* FromUtc;
    const char* ToUtc;
    int Plays0130, Plays0230, Plays0330;
    int Chimes;
    const char* Next0230;
};

class DaylightSaving : public TTriggerFixture, public testing::WithParamInterface<TDstCase> {};

TEST_P(DaylightSaving, TheSkippedHourIsSkippedAndTheRepeatedOnePlaysOnce)
{
    const TDstCase& c = GetParam();
    SetBerlinClock(c.FromUtc);
    TPlanzeit& e0130 = AddEntry("01:30");
    TPlanzeit& e0230 = AddEntry("02:30");
    TPlanzeit& e0330 = AddEntry("03:30");
    StartChimeClock(TSoundModus::sm60Min);
    TickBerlinClockUntil(c.ToUtc);
    EXPECT_EQ(Plays(e0130), c.Plays0130);
    EXPECT_EQ(Plays(e0230), c.Plays0230);
    EXPECT_EQ(Plays(e0330), c.Plays0330);
    // Every real hour has its chime: 23 on the spring day, 25 on the autumn day.
    EXPECT_EQ(Chimes(), c.Chimes);
    EXPECT_EQ(e0230.Zeit(), At(c.Next0230));
}

INSTANTIATE_TEST_SUITE_P(
    Berlin, DaylightSaving,
    testing::Values(
        // 29 March 2026: 02:00 CET jumps to 03:00 CEST. Local day 00:00 to 24:00 is 23 real hours.
        TDstCase{"Spring", "2026-03-28 22:58:00", "2026-03-29 21:59:30", 1, 0, 1, 23, "2026-03-30 02:30:00"},
        // 25 October 2026: 03:00 CEST falls back to 02:00 CET; 02:00 to 03:00 comes twice.
        TDstCase{"Autumn", "2026-10-24 21:58:00", "2026-10-25 22:59:30", 1, 1, 1, 25, "2026-10-26 02:30:00"}),
    [](const testing::TestParamInfo<TDstCase>& AInfo) { return std::string(AInfo.param.Name); });

struct TModeCase {
    TSoundModus Modus;
    QStringList Chimes;
};

std::string ModeName(const testing::TestParamInfo<TModeCase>& AInfo)
{
    static const char* const names[] = {"NurPlan", "Every60Min", "Every30Min", "Every15Min"};
    return names[static_cast<int>(AInfo.param.Modus)];
}

class ChimeModes : public TTriggerFixture, public testing::WithParamInterface<TModeCase> {};

TEST_P(ChimeModes, ChimeAtTheirQuarters)
{
    FClock.Set("2026-03-10 13:58:00");
    StartChimeClock(GetParam().Modus);
    for (int second = 0; second <= 63 * 60; second += 20)
        TickAt(At("2026-03-10 13:58:30") + second / 86400.0);
    EXPECT_EQ(ChimeMinutes(), GetParam().Chimes);
}

INSTANTIATE_TEST_SUITE_P(Modes, ChimeModes,
                         testing::Values(TModeCase{TSoundModus::smNurPlan, {}},
                                         TModeCase{TSoundModus::sm60Min, {"14:00", "15:00"}},
                                         TModeCase{TSoundModus::sm30Min, {"14:00", "14:30", "15:00"}},
                                         TModeCase{TSoundModus::sm15Min, {"14:00", "14:15", "14:30", "14:45", "15:00"}}),
                         ModeName);

TEST_F(TriggerRules, ChimeAndTwoEntriesStartInOneTickChimeFirstAndSoundTogether)
{
    FClock.Set("2026-03-10 07:59:00");
    TPlanzeit& b = AddEntry("08:00", QStringLiteral("b.wav"));
    TPlanzeit& a = AddEntry("08:00", QStringLiteral("a.wav"));
    StartChimeClock(TSoundModus::sm60Min);
    FClock.Set("2026-03-10 08:00:00");
    EXPECT_LT(AudioTestSupport::Rms(FEngine.RenderSeconds(0.05)), 1e-4);

    const TPlanTickResult result = TimerPlanTick(FPlan, *FSsPlan, {}, Stopped());
    EXPECT_TRUE(result.ChimePlayed);
    EXPECT_EQ(result.PlayedEntries, (std::vector<int>{0, 1}));
    EXPECT_EQ(FPlan.GetZeiten(0), &a) << "schedule order: a.wav before b.wav";
    EXPECT_TRUE(result.TimerOn);
    for (TPlayer* player : {&FSsPlan->Player(), &a.Player(), &b.Player()})
        EXPECT_EQ(player->MainPlayerStatus(), TPlayerStatus::psPlay);
    // Three sines of the same pitch started together: louder than one alone.
    const double together = AudioTestSupport::Rms(FEngine.RenderSeconds(0.1));
    a.Player().Stop(false, false);
    b.Player().Stop(false, false);
    FSsPlan->Player().Play(SoundPath(QStringLiteral("Kuckucksuhr.wav")));
    const double alone = AudioTestSupport::Rms(FEngine.RenderSeconds(0.1));
    EXPECT_GT(alone, 0.01);
    EXPECT_GT(together, 2.0 * alone);

    // The rest of the minute starts nothing.
    FClock.Set("2026-03-10 08:00:40");
    const TPlanTickResult again = TimerPlanTick(FPlan, *FSsPlan, {}, Stopped());
    EXPECT_FALSE(again.ChimePlayed);
    EXPECT_TRUE(again.PlayedEntries.empty());
}

TEST_F(TriggerRules, AMissingStandardSoundStaysSilent)
{
    FClock.Set("2026-03-10 07:59:00");
    TPlanzeit& standard = AddEntry("08:00", QString());
    TPlanzeit& own = AddEntry("08:00", QStringLiteral("fehlt.wav"));
    StartChimeClock(TSoundModus::sm15Min);
    ASSERT_TRUE(QFile::remove(SoundPath(FPlan.Sound().StandardSoundFilename)));
    FClock.Set("2026-03-10 08:00:00");
    const TPlanTickResult result = TimerPlanTick(FPlan, *FSsPlan, {}, Stopped());
    EXPECT_FALSE(result.ChimePlayed);
    // Both entries were due and handed their files to their players, which found nothing.
    EXPECT_EQ(result.PlayedEntries.size(), 2u);
    EXPECT_EQ(standard.Zeit(), At("2026-03-11 08:00:00"));
    EXPECT_EQ(own.Zeit(), At("2026-03-11 08:00:00"));
    for (const TPlayer* player : {&FSsPlan->Player(), &standard.Player(), &own.Player()}) {
        EXPECT_NE(player->MainPlayerStatus(), TPlayerStatus::psPlay);
        EXPECT_EQ(player->MainAudioFile(), nullptr);
    }
    EXPECT_LT(AudioTestSupport::Peak(FEngine.RenderSeconds(0.1)), 1e-6);

    // A name with a folder in it still means a sound of the sounds folder, nothing outside.
    ASSERT_TRUE(AudioTestSupport::WriteSine(TestEnvironment::TempRoot() + QStringLiteral("/draussen.wav"),
                                            AudioTestSupport::TFileKind::fkWav16, 0.2));
    FPlan.Sound().StandardSoundFilename = QStringLiteral("../draussen.wav");
    FClock.Set("2026-03-10 08:15:00");
    EXPECT_FALSE(TimerPlanTick(FPlan, *FSsPlan, {}, Stopped()).ChimePlayed);
    EXPECT_EQ(standard.PlayFilename(), SoundsFolder + QStringLiteral("draussen.wav"));
    EXPECT_EQ(standard.FilenameString(), QStringLiteral("draussen (Standardsound)"));

    // An empty standard sound name must not be taken for the sounds folder itself.
    FPlan.Sound().StandardSoundFilename.clear();
    FClock.Set("2026-03-10 08:30:00");
    EXPECT_FALSE(TimerPlanTick(FPlan, *FSsPlan, {}, Stopped()).ChimePlayed);
}

TEST_F(TriggerRules, ClosingOrStandByStartsNothingAndKeepsTheTimerOff)
{
    for (const auto& [closing, standBy] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        FClock.Set("2026-03-10 07:59:00");
        ClearPlan();
        TPlanzeit& entry = AddEntry("08:00");
        StartChimeClock(TSoundModus::sm60Min);
        FIsClosing = closing;
        FStandBy = standBy;
        FClock.Set("2026-03-10 08:00:00");
        const TPlanTickResult result = Tick();
        EXPECT_FALSE(result.TimerOn);
        EXPECT_FALSE(result.ChimePlayed);
        EXPECT_TRUE(result.PlayedEntries.empty());
        EXPECT_EQ(Plays(entry), 0);
        // Resumed within the minute, the next tick plays it.
        FIsClosing = FStandBy = false;
        FClock.Set("2026-03-10 08:00:30");
        EXPECT_TRUE(Tick().TimerOn);
        EXPECT_EQ(Plays(entry), 1);
    }
}

TEST_F(TriggerRules, AnEntryActivatedWithinItsMinutePlaysAfterItWaitsForTomorrow)
{
    FClock.Set("2026-03-10 07:59:00");
    TPlanzeit& early = AddEntry("08:00", QStringLiteral("a.wav"), false);
    TPlanzeit& late = AddEntry("08:00", QStringLiteral("b.wav"), false);
    TickAt(At("2026-03-10 08:00:00"));
    early.SetChecked(true);
    TickAt(At("2026-03-10 08:00:30"));
    EXPECT_EQ(Plays(early), 1);
    late.SetChecked(true);
    TickAt(At("2026-03-10 08:01:00"));
    EXPECT_EQ(Plays(late), 0);
    EXPECT_EQ(late.Zeit(), At("2026-03-11 08:00:00"));
    TickAt(At("2026-03-11 08:00:00"));
    EXPECT_EQ(Plays(early), 2);
    EXPECT_EQ(Plays(late), 1);
}

TEST_F(TriggerRules, AMidnightEntryPlaysEveryDay)
{
    FClock.Set("2026-12-30 23:58:00");
    TPlanzeit& midnight = AddEntry("00:00");
    EXPECT_EQ(midnight.Zeit(), At("2026-12-31 00:00:00"));
    for (const char* tick : {"2026-12-30 23:59:59", "2026-12-31 00:00:00", "2026-12-31 00:00:59", "2026-12-31 23:59:59",
                             "2027-01-01 00:00:01", "2027-01-01 12:00:00", "2027-01-02 00:00:30"})
        TickAt(At(tick));
    EXPECT_EQ(Plays(midnight), 3);
    EXPECT_EQ(midnight.Zeit(), At("2027-01-03 00:00:00"));
}

TEST_F(TriggerRules, ThePlayCommandTogglesAndATimedPlayRestarts)
{
    FClock.Set("2026-03-10 07:00:00");
    FPlan.Sound().Volume = 30;
    WriteSound(QStringLiteral("kurz.wav"), 0.1);
    TPlanzeit& entry = AddEntry("08:00", QStringLiteral("kurz.wav"));
    TPlayer& player = entry.Player();

    entry.Play(false);
    EXPECT_EQ(player.MainPlayerStatus(), TPlayerStatus::psPlay);
    EXPECT_NEAR(player.MainVolume(), 30.0f, 1e-4);
    EXPECT_GT(AudioTestSupport::Peak(FEngine.RenderSeconds(0.02)), 0.05f);
    // Playing: the command stops it.
    entry.Play(false);
    EXPECT_EQ(player.MainPlayerStatus(), TPlayerStatus::psStop);
    EXPECT_LT(AudioTestSupport::Peak(FEngine.RenderSeconds(0.02)), 1e-6);
    // Silent: it starts again from the beginning.
    entry.Play(false);
    EXPECT_EQ(player.MainPlayerStatus(), TPlayerStatus::psPlay);
    // Played to its end: the status still says playing, yet the command starts it anew.
    FEngine.RenderSeconds(0.3);
    ASSERT_GE(player.MainProgress(), 100.0);
    entry.Play(false);
    EXPECT_EQ(player.MainPlayerStatus(), TPlayerStatus::psPlay);
    EXPECT_LT(player.MainProgress(), 100.0);
    EXPECT_GT(AudioTestSupport::Peak(FEngine.RenderSeconds(0.02)), 0.05f);
    // A timed play of a sounding entry starts it from the beginning instead of stopping it.
    entry.Play(true);
    EXPECT_EQ(player.MainPlayerStatus(), TPlayerStatus::psPlay);
    EXPECT_LT(player.MainProgress(), 10.0);
}

// A tick that begins in the last moment of a minute and is still running when the next begins:
// every reading of the clock a little later than the one before.
struct TSpanningTick {
    const char* Name;
    int MillisecondsBefore; // the first reading, before 09:00
    int StepMilliseconds;   // from one reading to the next

    friend void PrintTo(const TSpanningTick& ACase, std::ostream* AOut) { *AOut << ACase.Name; }
};

class TickAcrossTheMinute : public TTriggerFixture, public testing::WithParamInterface<TSpanningTick> {};

TEST_P(TickAcrossTheMinute, TheChimeStartsFirstInTheTickThatStartsTheEntry)
{
    FClock.Set("2026-03-10 08:58:30");
    AddEntry("09:00");
    StartChimeClock(TSoundModus::sm60Min);
    const TDateTime first = At("2026-03-10 09:00:00") - GetParam().MillisecondsBefore / 86400000.0;
    int readings = 0;
    Clock::SetNowFunction([&] { return first + (readings++) * GetParam().StepMilliseconds / 86400000.0; });
    const TPlanTickResult spanning = TimerPlanTick(FPlan, *FSsPlan, {}, Stopped());
    Clock::SetNowFunction([] { return At("2026-03-10 09:00:01"); });
    const TPlanTickResult next = TimerPlanTick(FPlan, *FSsPlan, {}, Stopped());
    Clock::SetNowFunction([this] { return FClock.Now(); });

    EXPECT_EQ(spanning.PlayedEntries.size() + next.PlayedEntries.size(), 1u);
    EXPECT_EQ(spanning.ChimePlayed, !spanning.PlayedEntries.empty());
    EXPECT_EQ(next.ChimePlayed, !next.PlayedEntries.empty());
}

INSTANTIATE_TEST_SUITE_P(Readings, TickAcrossTheMinute,
                         testing::Values(TSpanningTick{"OneMillisecondBeforeTwoApart", 1, 2},
                                         TSpanningTick{"TenMillisecondsBeforeTwentyApart", 10, 20},
                                         TSpanningTick{"HalfASecondBeforeASecondApart", 500, 1000}),
                         [](const testing::TestParamInfo<TSpanningTick>& AInfo) { return std::string(AInfo.param.Name); });
