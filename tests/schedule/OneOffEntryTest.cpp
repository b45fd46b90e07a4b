// Entries that sound once, on a date: due at their minute on that date only, then done and
// inactive, and never again, whatever the clock does (set back, the autumn hour that comes twice,
// a save and a load); the hour skipped in spring does not lose them.
#include "TestEnvironment.h"
#include "TriggerFixture.h"

#include "schedule/IniFile.h"
#include "schedule/MinuteTime.h"
#include "schedule/NextDue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

using ScheduleTestSupport::At;

namespace {

struct TOneOffCase {
    const char* Name;
    const char* Time;
    QDate Date;
    const char* Start;
    std::vector<const char*> Ticks;
    int Plays;
    bool Done;
};

void PrintTo(const TOneOffCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class OneOffEntry : public TTriggerFixture, public testing::WithParamInterface<TOneOffCase> {
protected:
    TPlanzeit& AddOneOff(const char* AHHMM, const QDate& ADate)
    {
        TPlanzeit& entry = AddEntry(AHHMM);
        TEinmalig einmalig;
        einmalig.Datum = ADate;
        entry.SetEinmalig(einmalig);
        return entry;
    }
};

// 16 March 2026 is a Monday.
const QDate kMonday(2026, 3, 16);

} // namespace

TEST_P(OneOffEntry, SoundsOnItsDateOnceAndIsThenDoneAndInactive)
{
    const TOneOffCase& c = GetParam();
    FClock.Set(c.Start);
    TPlanzeit& entry = AddOneOff(c.Time, c.Date);
    for (const char* tick : c.Ticks)
        TickAt(At(tick));
    EXPECT_EQ(Plays(entry), c.Plays);
    EXPECT_EQ(entry.Erledigt(), c.Done);
    EXPECT_EQ(entry.Checked(), !c.Done);
    EXPECT_EQ(entry.Einmalig().Datum, c.Date) << "the date stays, for the entry to be used again";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneOffEntry,
    testing::Values(
        TOneOffCase{"OnItsDateOnlyNotTheDayBeforeOrAfter", "08:00", kMonday, "2026-03-15 07:59:00",
                    {"2026-03-15 08:00:05", "2026-03-16 07:59:50", "2026-03-16 08:00:05", "2026-03-16 08:00:40",
                     "2026-03-17 08:00:05", "2026-03-23 08:00:05"},
                    1, true},
        TOneOffCase{"AClockSetBackOverItsMinuteLeavesItSilent", "08:00", kMonday, "2026-03-16 07:59:00",
                    {"2026-03-16 08:00:05", "2026-03-16 07:58:00", "2026-03-16 08:00:10", "2026-03-15 08:00:10",
                     "2026-03-16 08:00:10"},
                    1, true},
        TOneOffCase{"AcrossMidnight", "00:00", QDate(2026, 3, 17), "2026-03-16 23:58:00",
                    {"2026-03-16 23:59:30", "2026-03-17 00:00:05", "2026-03-17 00:00:50", "2026-03-18 00:00:05"}, 1,
                    true},
        TOneOffCase{"OneMinuteBeforeMidnight", "23:59", kMonday, "2026-03-16 23:58:00",
                    {"2026-03-16 23:59:10", "2026-03-16 23:59:55", "2026-03-17 00:00:05"}, 1, true},
        TOneOffCase{"APastDateNeverSounds", "08:00", QDate(2026, 3, 9), "2026-03-10 07:00:00",
                    {"2026-03-10 08:00:05", "2026-03-16 08:00:05"}, 0, false},
        TOneOffCase{"AMinuteMissedAsleepIsNotMadeUpAsNoEntryIs", "08:00", kMonday, "2026-03-16 07:50:00",
                    {"2026-03-16 07:55:00", "2026-03-16 08:10:05", "2026-03-17 08:00:05"}, 0, false}),
    [](const testing::TestParamInfo<TOneOffCase>& AInfo) { return std::string(AInfo.param.Name); });

namespace {

// The Berlin clock, with the program's local zone Berlin too: whether a minute exists that day is
// the local zone's answer.
class OneOffInBerlin : public OneOffEntry {
protected:
    void SetUp() override
    {
        OneOffEntry::SetUp();
        FZone = std::make_unique<TestEnvironment::TScopedEnv>("TZ", QByteArray("Europe/Berlin"));
        tzset();
    }
    void TearDown() override
    {
        FZone.reset();
        tzset();
        OneOffEntry::TearDown();
    }
    std::unique_ptr<TestEnvironment::TScopedEnv> FZone;
};

} // namespace

TEST_F(OneOffInBerlin, TheAutumnHourThatComesTwiceSoundsItOnce)
{
    // 25 October 2026: 03:00 summer time becomes 02:00 again, and 02:30 comes twice.
    SetBerlinClock("2026-10-25 00:00:00");
    TPlanzeit& entry = AddOneOff("02:30", QDate(2026, 10, 25));
    TickBerlinClockUntil("2026-10-25 02:10:00");
    EXPECT_EQ(Plays(entry), 1);
    EXPECT_TRUE(entry.Erledigt());
}

TEST_F(OneOffInBerlin, TheSpringHourThatIsSkippedSoundsItAsTheClockLeavesTheGap)
{
    // 29 March 2026: 02:00 winter time becomes 03:00; 02:30 does not exist that day.
    SetBerlinClock("2026-03-29 00:50:00");
    TPlanzeit& entry = AddOneOff("02:30", QDate(2026, 3, 29));
    EXPECT_EQ(entry.DueMinute(), At("2026-03-29 03:00:00"));
    TickBerlinClockUntil("2026-03-29 01:30:00");
    EXPECT_EQ(Plays(entry), 1);
    EXPECT_TRUE(entry.Erledigt());
}

// Saved once done and loaded again, with the clock set back before its minute: it stays done.
TEST_F(OneOffEntry, DoneSurvivesASaveAndALoadWithTheClockSetBack)
{
    FClock.Set("2026-03-16 07:59:00");
    TPlanzeit& entry = AddOneOff("08:00", kMonday);
    TickAt(At("2026-03-16 08:00:05"));
    ASSERT_EQ(Plays(entry), 1);

    TMemIniFile ini;
    FPlan.SaveToIni(ini);
    EXPECT_TRUE(ini.Text().contains(QStringLiteral("Mo,Einmalig 16.03.2026,Erledigt"))) << ini.Text().toStdString();
    ClearPlan();
    FClock.Jump("2026-03-16 07:59:30");
    QStringList notTaken;
    FPlan.LoadFromIni(ini, &notTaken);
    EXPECT_TRUE(notTaken.isEmpty()) << notTaken.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(FPlan.Count(), 1);
    EXPECT_TRUE(FPlan.GetZeiten(0)->Erledigt());
    EXPECT_FALSE(FPlan.GetZeiten(0)->Checked());
    FClock.Set("2026-03-16 08:00:05");
    EXPECT_TRUE(Tick().PlayedEntries.empty());
}

// When the schedule next has something to do, one-off entries counted: the date's minute while it
// waits, nothing once done; the first minute after the gap in spring; beside a daily entry.
TEST_F(OneOffInBerlin, TheNextDueMinuteIsItsDateAndNothingOnceDone)
{
    FClock.Set("2026-03-20 09:00:00");
    TPlanzeit& oneOff = AddOneOff("08:00", QDate(2026, 3, 24));
    EXPECT_EQ(NextEntryMinute(FPlan, At("2026-03-20 09:00:00"), true), At("2026-03-24 08:00:00"));
    TPlanzeit& daily = AddEntry("10:00");
    EXPECT_EQ(NextEntryMinute(FPlan, At("2026-03-20 09:00:00"), true), At("2026-03-20 10:00:00"));
    daily.SetChecked(false);

    TPlanzeit& spring = AddOneOff("02:15", QDate(2026, 3, 29));
    EXPECT_EQ(NextEntryMinute(FPlan, At("2026-03-20 09:00:00"), true), At("2026-03-24 08:00:00"));
    oneOff.SetChecked(false);
    EXPECT_EQ(NextEntryMinute(FPlan, At("2026-03-20 09:00:00"), true), At("2026-03-29 03:00:00"));

    SetBerlinClock("2026-03-29 00:59:30");
    TickBerlinClockUntil("2026-03-29 01:00:30");
    ASSERT_EQ(Plays(spring), 1);
    EXPECT_TRUE(std::isinf(NextEntryMinute(FPlan, At("2026-03-29 03:01:00"), false))) << "nothing left to wait for";
}
