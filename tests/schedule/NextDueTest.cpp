// When the running schedule wakes next, and that it wakes for a set clock instead of ticking each
// second.
#include "AudioTestSupport.h"
#include "RunnerFixture.h"
#include "ScheduleTestSupport.h"
#include "TestEnvironment.h"
#include "common/Clock.h"
#include "audio/LxSoundcards.h"
#include "schedule/MinuteTime.h"
#include "schedule/NextDue.h"
#include "schedule/Plan.h"
#include "schedule/ScheduleRunner.h"
#include "schedule/SsPlan.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

using ScheduleTestSupport::At;

namespace {

struct TEntryCase {
    const char* HHMM;
    TWochentage Days = kAlleWochentage;
    bool Checked = true;
};

struct TDueCase {
    const char* Name;
    const char* Now;
    TSoundModus Modus;
    std::vector<TEntryCase> Entries;
    bool AfterTick;
    const char* Due; // nullptr: nothing is ever due
};

void PrintTo(const TDueCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class NextDue : public ScheduleTestSupport::TScheduleFolders, public testing::WithParamInterface<TDueCase> {};

} // namespace

// 2026-03-10 is a Tuesday; 2026-03-29 the day summer time begins in Berlin.
TEST_P(NextDue, IsTheEarliestEntryOrChimeMinute)
{
    const TDueCase& c = GetParam();
    ScheduleTestSupport::TManualClock clock(At(c.Now));
    TPlan plan;
    plan.SetStandardSoundModus(c.Modus);
    for (const TEntryCase& e : c.Entries) {
        auto entry = std::make_unique<TPlanzeit>();
        TDateTime time = 0;
        ASSERT_TRUE(TryParseTimeOfDay(QString::fromLatin1(e.HHMM), time));
        entry->SetChecked(e.Checked);
        entry->SetWochentage(e.Days);
        entry->SetZeit(time);
        plan.Add(std::move(entry), true);
    }
    const TDateTime now = TruncToMinute(At(c.Now));
    const TDateTime due =
        std::min(NextChimeMinute(plan.StandardSoundModus(), now), NextEntryMinute(plan, now, c.AfterTick));
    if (!c.Due)
        EXPECT_TRUE(std::isinf(due)) << ZeitToString(due).toStdString();
    else
        EXPECT_EQ(due, At(c.Due)) << ToQDateTime(due).toString(Qt::ISODate).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextDue,
    testing::Values(
        TDueCase{"NothingActive", "2026-03-10 07:00:20", TSoundModus::smNurPlan, {{"08:00", kAlleWochentage, false}}, true, nullptr},
        TDueCase{"TheNextEntry", "2026-03-10 07:00:20", TSoundModus::smNurPlan, {{"09:00"}, {"08:00"}}, true, "2026-03-10 08:00:00"},
        TDueCase{"AnInactiveEntryDoesNotCount", "2026-03-10 07:00:20", TSoundModus::smNurPlan,
                 {{"07:30", kAlleWochentage, false}, {"08:00"}}, true, "2026-03-10 08:00:00"},
        TDueCase{"PastMidnight", "2026-03-10 23:59:10", TSoundModus::smNurPlan, {{"07:00"}}, true, "2026-03-11 07:00:00"},
        TDueCase{"OnItsNextChosenWeekday", "2026-03-10 07:00:20", TSoundModus::smNurPlan, {{"06:00", 0x10}}, true,
                 "2026-03-13 06:00:00"},
        TDueCase{"TheCurrentMinuteAfterAChangeIsDueNow", "2026-03-10 07:00:20", TSoundModus::smNurPlan, {{"07:00"}}, false,
                 "2026-03-10 07:00:00"},
        TDueCase{"TheCurrentMinuteAfterATickIsDone", "2026-03-10 07:00:20", TSoundModus::smNurPlan, {{"07:00"}, {"07:01"}},
                 true, "2026-03-10 07:01:00"},
        TDueCase{"TheQuarterHour", "2026-03-10 07:00:20", TSoundModus::sm15Min, {}, true, "2026-03-10 07:15:00"},
        TDueCase{"TheHalfHour", "2026-03-10 07:44:59", TSoundModus::sm30Min, {}, true, "2026-03-10 08:00:00"},
        TDueCase{"TheFullHourAtMidnight", "2026-03-10 23:00:00", TSoundModus::sm60Min, {}, true, "2026-03-11 00:00:00"},
        TDueCase{"AChimeBeforeTheEntry", "2026-03-10 07:10:00", TSoundModus::sm15Min, {{"07:20"}}, true, "2026-03-10 07:15:00"},
        TDueCase{"AnEntryBeforeTheChime", "2026-03-10 07:10:00", TSoundModus::sm60Min, {{"07:20"}}, true, "2026-03-10 07:20:00"}),
    [](const testing::TestParamInfo<TDueCase>& AInfo) { return std::string(AInfo.param.Name); });

// Around the change to summer time the wall clock's difference is an hour too long; the wait is
// never longer than the real time to the moment.
TEST(NextDueWait, IsNeverLongerThanTheRealTimeAcrossDaylightSaving)
{
    qputenv("TZ", "Europe/Berlin");
    tzset();
    EXPECT_EQ(MsecsUntil(At("2026-03-29 01:50:00"), At("2026-03-29 03:00:00")), 10 * 60 * 1000);
    EXPECT_EQ(MsecsUntil(At("2026-03-10 07:00:20"), At("2026-03-10 07:01:00")), 40 * 1000);
    EXPECT_EQ(MsecsUntil(At("2026-03-10 07:01:00"), At("2026-03-10 07:00:00")), 0);
    qunsetenv("TZ");
    tzset();
}

namespace {

// The runner on the loopback device with the clock in the test's hand.
class Runner : public ScheduleTestSupport::TRunnerOnLoopback {
protected:
    void Add(const char* AHHMM)
    {
        auto entry = std::make_unique<TPlanzeit>();
        TDateTime time = 0;
        ASSERT_TRUE(TryParseTimeOfDay(QString::fromLatin1(AHHMM), time));
        entry->SetChecked(true);
        entry->SetZeit(time);
        FRunner->Add(std::move(entry));
    }

    AudioTestSupport::TLoopbackEngine FEngine;
    ScheduleTestSupport::TManualClock FClock{At("2026-03-10 07:00:20")};
};

} // namespace

// It sleeps until the entry's minute, and a change arms it anew; while suspended or stopped it
// waits for nothing.
TEST_F(Runner, SleepsUntilTheNextThingDueAndArmsAnewOnEachChange)
{
    Add("08:00");
    EXPECT_FALSE(FRunner->Waiting()) << "nothing runs before the start";
    FRunner->Start();
    EXPECT_TRUE(FRunner->Waiting());
    EXPECT_EQ(FRunner->ArmedFor(), At("2026-03-10 08:00:00"));

    Add("07:30");
    EXPECT_EQ(FRunner->ArmedFor(), At("2026-03-10 07:30:00"));
    FRunner->SetModus(TSoundModus::sm15Min);
    EXPECT_EQ(FRunner->ArmedFor(), At("2026-03-10 07:15:00"));

    FClock.Set("2026-03-10 07:15:00");
    FRunner->Tick();
    EXPECT_EQ(FRunner->ArmedFor(), At("2026-03-10 07:30:00"));
    FClock.Set("2026-03-10 07:30:00");
    const TPlanTickResult result = FRunner->Tick();
    EXPECT_EQ(result.PlayedEntries, std::vector<int>{0});
    EXPECT_EQ(FRunner->ArmedFor(), At("2026-03-10 07:45:00"));

    FRunner->Suspend();
    EXPECT_FALSE(FRunner->Waiting());
    FRunner->Resume();
    EXPECT_TRUE(FRunner->Waiting()) << "the minute of the resume is looked at at once";
    FRunner->Stop();
    EXPECT_FALSE(FRunner->Waiting());
    EXPECT_FALSE(FRunner->Tick().TimerOn);
}

// The wall clock set while it sleeps: noticed, ticked and armed for what is due from the new time,
// in either direction; an entry played does not play again for a clock set back into its minute.
TEST_F(Runner, ASetClockIsNoticedAndTheAlarmArmedFromTheNewTime)
{
    Add("08:00");
    Add("12:00");
    FRunner->Start();
    ASSERT_EQ(FRunner->ArmedFor(), At("2026-03-10 08:00:00"));

    FClock.Advance(1000);
    FRunner->NoticeClock();
    EXPECT_EQ(FRunner->ArmedFor(), At("2026-03-10 08:00:00")) << "real time passing changes nothing";

    FClock.Jump("2026-03-10 08:00:10");
    FRunner->NoticeClock();
    EXPECT_EQ(FRunner->Plan().GetZeiten(0)->Zeit(), At("2026-03-11 08:00:00")) << "played at the set clock";
    EXPECT_EQ(FRunner->ArmedFor(), At("2026-03-10 12:00:00"));

    FClock.Jump("2026-03-10 07:59:50");
    FRunner->NoticeClock();
    EXPECT_EQ(FRunner->ArmedFor(), At("2026-03-10 12:00:00")) << "not again within a minute of real time";
}

namespace {

// The runner on the real clock, in a time zone read from a file of the test's own that TZ names,
// as /etc/localtime is when TZ is unset.
class RunnerInAZone : public ScheduleTestSupport::TScheduleFolders {
protected:
    void SetUp() override
    {
        TScheduleFolders::SetUp();
        FOldTz = qgetenv("TZ");
        FHadTz = qEnvironmentVariableIsSet("TZ");
        const QString folder = TestEnvironment::TempRoot() + "/zone";
        QDir().mkpath(folder);
        FZoneFile = folder + "/localtime";
        QFile::remove(FZoneFile);
        ASSERT_TRUE(QFile::copy("/usr/share/zoneinfo/Etc/UTC", FZoneFile));
        qputenv("TZ", FZoneFile.toLocal8Bit());
        Clock::ZoneChanged();
        FSoundcards = AudioTestSupport::LoopbackSoundcards();
        FRunner = std::make_unique<TScheduleRunner>([](const QString&) { return true; });
        FRunner->SetUpSound(FSoundcards->StandardDevice());
    }
    void TearDown() override
    {
        FRunner.reset();
        FSoundcards.reset();
        if (FHadTz)
            qputenv("TZ", FOldTz);
        else
            qunsetenv("TZ");
        Clock::ZoneChanged();
        TScheduleFolders::TearDown();
    }
    // As tools do: the new zone written beside the file, then put in its place.
    bool ReplaceZone(const char* AZone) const
    {
        const QString next = FZoneFile + ".new";
        QFile::remove(next);
        return QFile::copy(QString::fromLatin1("/usr/share/zoneinfo/") + AZone, next)
               && std::rename(QFile::encodeName(next).constData(), QFile::encodeName(FZoneFile).constData()) == 0;
    }
    // The next full hour of the local time as Qt reads it now.
    static TDateTime NextFullHour()
    {
        const QDateTime now = QDateTime::currentDateTime();
        return FromQDateTime(QDateTime(now.date(), QTime(now.time().hour(), 0)).addSecs(3600));
    }
    // The runner's moment, read between two readings of the next full hour (an hour may turn).
    ::testing::AssertionResult ArmedForTheNextFullHour() const
    {
        const TDateTime before = NextFullHour();
        const TDateTime armed = FRunner->ArmedFor();
        const TDateTime after = NextFullHour();
        if (armed == before || armed == after)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "armed for " << ZeitToString(armed).toStdString() << ", the next full hour is "
                                             << ToQDateTime(after).toString(Qt::ISODate).toStdString();
    }

    AudioTestSupport::TLoopbackEngine FEngine;
    QByteArray FOldTz;
    bool FHadTz = false;
    QString FZoneFile;
    std::unique_ptr<TSoundcards> FSoundcards;
    std::unique_ptr<TScheduleRunner> FRunner;
};

} // namespace

// Another zone moves the local time while UTC runs on, so no set clock is reported: the zone's
// file replaced wakes the runner, which reads the new zone and arms for the full hour there.
TEST_F(RunnerInAZone, AnotherTimeZoneArmsTheAlarmForTheNewLocalTime)
{
    FRunner->SetModus(TSoundModus::sm60Min);
    FRunner->Start();
    ASSERT_EQ(QDateTime::currentDateTime().offsetFromUtc(), 0);
    ASSERT_TRUE(ArmedForTheNextFullHour());

    QSignalSpy ticked(FRunner.get(), &TScheduleRunner::Ticked);
    ASSERT_TRUE(ReplaceZone("Asia/Kolkata"));
    ASSERT_TRUE(ticked.wait(5000)) << "the new zone went unnoticed";
    EXPECT_EQ(QDateTime::currentDateTime().offsetFromUtc(), 5 * 3600 + 1800) << "Qt reads the new zone";
    EXPECT_EQ(std::llround((Clock::Now() - FromQDateTime(QDateTime::currentDateTimeUtc())) * 24.0 * 60.0), 5 * 60 + 30)
        << "the program's clock reads the new zone";
    EXPECT_TRUE(ArmedForTheNextFullHour());
    EXPECT_LE(MsecsUntil(Clock::Now(), FRunner->ArmedFor()), 3600 * 1000);
}
