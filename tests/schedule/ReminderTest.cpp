// Entries that repeat until confirmed: the schedule's owner wakes for each repeat, at the
// interval, up to the count; the confirmation ends them and says which; nothing repeats after a
// restart.
#include "AudioTestSupport.h"
#include "RunnerFixture.h"
#include "ScheduleTestSupport.h"
#include "audio/LxSoundcards.h"
#include "schedule/IniFile.h"
#include "schedule/MinuteTime.h"
#include "schedule/Plan.h"
#include "schedule/ScheduleRunner.h"

#include <gtest/gtest.h>

using ScheduleTestSupport::At;

namespace {

// The runner fixture plus a loopback engine and a clock 40 seconds before 08:00, so the first
// minute armed is 08:00 today.
class Reminder : public ScheduleTestSupport::TRunnerOnLoopback {
protected:
    // The parsed time of day is rebased by SetZeit on the fixture clock. The runner takes
    // ownership, and the returned pointer stays valid only while the runner keeps the entry.
    TPlanzeit* Add(const char* AHHMM, int AMinutes, int ACount, const QString& AAnsage,
                   const QString& AFilename = QString())
    {
        auto entry = std::make_unique<TPlanzeit>();
        TDateTime time = 0;
        EXPECT_TRUE(TryParseTimeOfDay(QString::fromLatin1(AHHMM), time));
        entry->SetChecked(true);
        entry->SetZeit(time);
        entry->SetAnsage(AAnsage);
        entry->SetFilename(AFilename);
        entry->SetWiederholung({AMinutes, ACount});
        TPlanzeit* added = entry.get();
        FRunner->Add(std::move(entry));
        return added;
    }
    // Wakes as the alarm would: a few seconds into the minute it is armed for; answers the minute
    // and whether anything sounded.
    QString WakeAtTheArmedMinute(bool* ASounded = nullptr)
    {
        const TDateTime armed = FRunner->ArmedFor();
        // TDateTime counts in days, so three seconds is 3/86400 of a day past the armed minute.
        FClock.Set(armed + 3.0 / (24 * 3600));
        const TPlanTickResult result = FRunner->Tick();
        if (ASounded)
            *ASounded = !result.PlayedEntries.empty() || !result.RepeatedEntries.empty();
        return ToQDateTime(armed).toString(QStringLiteral("dd. hh:mm"));
    }

    AudioTestSupport::TLoopbackEngine FEngine;
    ScheduleTestSupport::TManualClock FClock{At("2026-03-10 07:59:20")};
};

// The number of wakes is one first play plus Count repeats: every 5 minutes 3 times wakes at
// 08:00, 08:05, 08:10 and 08:15.
struct TRepeatCase {
    const char* Name;
    int Minutes;
    int Count;
    std::vector<const char*> Wakes; // the minutes it wakes in, each with a sound
};

// Lets gtest name the case instead of dumping its bytes in failure messages.
void PrintTo(const TRepeatCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class ReminderRepeats : public Reminder, public testing::WithParamInterface<TRepeatCase> {};

} // namespace

TEST_P(ReminderRepeats, WakesForEachRepeatUpToTheCountThenForTheNextDay)
{
    const TRepeatCase& c = GetParam();
    Add("08:00", c.Minutes, c.Count, QStringLiteral("Tabletten"));
    FRunner->Start();
    QStringList wakes;
    for (std::size_t i = 0; i < c.Wakes.size(); ++i) {
        bool sounded = false;
        wakes << WakeAtTheArmedMinute(&sounded);
        EXPECT_TRUE(sounded) << wakes.last().toStdString();
    }
    QStringList expected;
    for (const char* wake : c.Wakes)
        expected << QString::fromLatin1(wake);
    EXPECT_EQ(wakes, expected);
    // After the last repeat the runner skips the rest of today and arms the entry's next daily
    // occurrence.
    EXPECT_EQ(FRunner->ArmedFor(), At("2026-03-11 08:00:00")) << "the count reached, it waits for tomorrow";
    EXPECT_TRUE(FRunner->WaitingReminders().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderRepeats,
    testing::Values(TRepeatCase{"EveryFiveMinutesThreeTimes", 5, 3, {"10. 08:00", "10. 08:05", "10. 08:10", "10. 08:15"}},
                    TRepeatCase{"EveryMinuteOnce", 1, 1, {"10. 08:00", "10. 08:01"}},
                    TRepeatCase{"EveryHourTwiceAcrossTheDay", 60, 2, {"10. 08:00", "10. 09:00", "10. 10:00"}}),
    [](const testing::TestParamInfo<TRepeatCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(Reminder, TheConfirmationEndsAllWaitingAndSaysWhich)
{
    // With nothing waiting the confirmation answers a fixed text.
    EXPECT_EQ(FRunner->ConfirmReminders(), QStringLiteral("Keine Erinnerung wartet."));
    Add("08:00", 5, 10, QStringLiteral("Tabletten"));
    Add("08:02", 10, 10, QString(), QStringLiteral("Gong.wav"));
    // An interval of 0 means no repeat, whatever the count.
    Add("08:01", 0, 10, QStringLiteral("kein Wiederholen"));
    FRunner->Start();
    // Three wakes sound 08:00, 08:01 and 08:02 in turn.
    WakeAtTheArmedMinute();
    WakeAtTheArmedMinute();
    WakeAtTheArmedMinute();
    // Only 08:00 and 08:02 wait; the 08:01 entry never repeats.
    EXPECT_EQ(FRunner->WaitingReminders().size(), 2U);
    // The earliest repeat is 08:00 + 5 minutes, before 08:02 + 10 at 08:12.
    EXPECT_EQ(FRunner->ArmedFor(), At("2026-03-10 08:05:00"));
    FSaid.clear();
    bool spoken = false;
    const QString text = FRunner->ConfirmReminders(&spoken);
    // The waiting entries are listed in time order, each as its time and Ansage, or its file name
    // without extension when Ansage is empty.
    EXPECT_EQ(text, QStringLiteral("Erinnerungen erledigt: 08:00 Tabletten, 08:02 Gong"));
    EXPECT_TRUE(spoken);
    EXPECT_EQ(FSaid, QStringList{text}) << "said through the route the spoken time takes";
    EXPECT_TRUE(FRunner->WaitingReminders().empty());
    // With the repeats gone and today's entries past, the next armed minute is tomorrow's 08:00.
    EXPECT_EQ(FRunner->ArmedFor(), At("2026-03-11 08:00:00"));
}

// Switched off, removed or edited to repeat no more: it waits no longer.
TEST_F(Reminder, EndsWithItsEntry)
{
    Add("08:00", 5, 10, QStringLiteral("a"));
    FRunner->Start();
    WakeAtTheArmedMinute();
    ASSERT_EQ(FRunner->WaitingReminders().size(), 1U);
    // Unchecking the entry drops its waiting repeat at once.
    FRunner->SetChecked(0, false);
    EXPECT_TRUE(FRunner->WaitingReminders().empty());

    FRunner->SetChecked(0, true);
    FClock.Set("2026-03-11 07:59:30");
    // Moves to the next morning and has the runner re-arm from the plan.
    FRunner->PlanChanged();
    WakeAtTheArmedMinute();
    ASSERT_EQ(FRunner->WaitingReminders().size(), 1U);
    // Edits a copy and hands it back through Replace, which ends the wait when the repeat is
    // cleared.
    TPlanzeit edited(*FRunner->Plan().GetZeiten(0));
    edited.SetWiederholung({});
    FRunner->Replace(0, edited);
    EXPECT_TRUE(FRunner->WaitingReminders().empty());

    edited.SetWiederholung({5, 10});
    FRunner->Replace(0, edited);
    FClock.Set("2026-03-12 07:59:30");
    FRunner->PlanChanged();
    WakeAtTheArmedMinute();
    ASSERT_EQ(FRunner->WaitingReminders().size(), 1U);
    FRunner->Remove(0);
    EXPECT_TRUE(FRunner->WaitingReminders().empty());
}

// The repeat is stored; that it waits is not: a new start finds nothing waiting, and the stop
// that ends the program ends the repeats.
TEST_F(Reminder, NothingRepeatsAfterARestart)
{
    Add("08:00", 5, 10, QStringLiteral("Tabletten"));
    FRunner->Start();
    WakeAtTheArmedMinute();
    ASSERT_EQ(FRunner->WaitingReminders().size(), 1U);
    TMemIniFile ini;
    FRunner->Plan().SaveToIni(ini);
    // The saved line holds the repeat setting; whether it was waiting is not written.
    EXPECT_TRUE(ini.Text().contains(QStringLiteral("08:00 |  | Wiederholen 5 Min 10 Mal | Tabletten")))
        << ini.Text().toStdString();
    FRunner->Stop();
    EXPECT_TRUE(FRunner->WaitingReminders().empty());
    FRunner.reset();

    // Restarts at 08:04:30, after today's 08:00 has played.
    FClock.Set("2026-03-10 08:04:30");
    FRunner = NewRunner();
    FRunner->Plan().LoadFromIni(ini);
    EXPECT_EQ(FRunner->Plan().GetZeiten(0)->Wiederholung(), (TWiederholung{5, 10}));
    FRunner->Start();
    // Start arms tomorrow's occurrence, not a repeat of today's play.
    EXPECT_EQ(FRunner->ArmedFor(), At("2026-03-11 08:00:00"));
    // 08:05 would have been the first repeat had the wait survived the restart.
    FClock.Set("2026-03-10 08:05:03");
    const TPlanTickResult result = FRunner->Tick();
    EXPECT_TRUE(result.PlayedEntries.empty());
    EXPECT_TRUE(result.RepeatedEntries.empty());
}
