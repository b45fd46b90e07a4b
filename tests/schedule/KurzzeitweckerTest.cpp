// Countdown timers on the running schedule: they end after their real time, once, in order,
// whatever the wall clock does, and the settings file carries them across a restart.
#include "AudioTestSupport.h"
#include "RunnerFixture.h"
#include "ScheduleTestSupport.h"
#include "TestEnvironment.h"
#include "audio/LxSoundcards.h"
#include "common/Clock.h"
#include "schedule/IniFile.h"
#include "schedule/Kurzzeitwecker.h"
#include "schedule/MainSettings.h"
#include "schedule/Plan.h"
#include "schedule/ScheduleRunner.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using ScheduleTestSupport::At;

namespace {

constexpr qint64 kMinute = 60 * 1000;
// A millisecond as a date-time span: what a moment computed from milliseconds may be off by.
constexpr double kOneMsec = 1.0 / (24.0 * 3600.0 * 1000.0);

class Timers : public ScheduleTestSupport::TRunnerOnLoopback {
protected:
    void SetUp() override
    {
        TRunnerOnLoopback::SetUp();
        FRunner->Start();
        FSettingsPath = TestEnvironment::TempRoot() + QStringLiteral("/Tickora.ini");
    }
    // Saves the runner's timers into the settings file, as the window does on each change.
    void Save(TScheduleRunner& ARunner)
    {
        TMainSettings settings;
        settings.Timers = ARunner.TimerRecords();
        TSettingsFileGuard guard;
        TMainSettings old;
        TPlan plan;
        LoadSettingsFile(FSettingsPath, old, plan, guard);
        ASSERT_TRUE(SaveSettingsFile(FSettingsPath, settings, ARunner.Plan(), guard));
    }
    // A program started anew: a new runner with the file's timers.
    std::unique_ptr<TScheduleRunner> Restart()
    {
        FRunner.reset();
        TMainSettings settings;
        TSettingsFileGuard guard;
        auto runner = NewRunner();
        runner->Start();
        EXPECT_TRUE(LoadSettingsFile(FSettingsPath, settings, runner->Plan(), guard));
        runner->LoadTimers(settings.Timers);
        return runner;
    }
    int TimerId(int AIndex) const { return FRunner->Timers().at(static_cast<std::size_t>(AIndex)).Id; }

    AudioTestSupport::TLoopbackEngine FEngine;
    ScheduleTestSupport::TManualClock FClock{At("2026-03-10 07:00:20")};
    QString FSettingsPath;
};

} // namespace

// Started, paused for an hour, resumed: it ends after its ten minutes of running, not a
// millisecond early, said once; the alarm sleeps until then and not at all while it is paused.
TEST_F(Timers, RunsPausesResumesAndEndsOnceAtItsMoment)
{
    QSignalSpy changed(FRunner.get(), &TScheduleRunner::TimersChanged);
    const auto started = FRunner->StartTimer(10 * 60, QStringLiteral("Tee"), QString());
    ASSERT_TRUE(started.Done);
    EXPECT_EQ(started.Text, QStringLiteral("Tee gestellt auf 10 Minuten, endet um 07:10:20"));
    EXPECT_NEAR(FRunner->ArmedFor(), At("2026-03-10 07:10:20"), kOneMsec);

    FClock.Advance(3 * kMinute);
    EXPECT_EQ(FRunner->TimerRowText(TimerId(0)), QStringLiteral("Tee, noch 7 Minuten, endet um 07:10:20"));
    EXPECT_EQ(FRunner->ToggleTimerPause(TimerId(0)).Text, QStringLiteral("Tee angehalten, noch 7 Minuten"));
    EXPECT_FALSE(FRunner->Waiting()) << "a paused timer wakes nothing";
    FClock.Advance(60 * kMinute);
    EXPECT_EQ(FRunner->TimersText(), QStringLiteral("Tee: noch 7 Minuten, angehalten"));
    EXPECT_EQ(FRunner->ToggleTimerPause(TimerId(0)).Text, QStringLiteral("Tee läuft weiter, noch 7 Minuten"));
    EXPECT_NEAR(FRunner->ArmedFor(), At("2026-03-10 08:10:20"), kOneMsec);

    FClock.Advance(7 * kMinute - 1);
    FRunner->Tick();
    EXPECT_TRUE(FSaid.isEmpty());
    EXPECT_EQ(FRunner->TimersText(), QStringLiteral("Tee: noch 1 Sekunde"));
    FClock.Advance(1);
    FRunner->Tick();
    FRunner->Tick();
    EXPECT_EQ(FSaid, QStringList{QStringLiteral("Tee ist abgelaufen")});
    EXPECT_TRUE(FRunner->Timers().empty());
    EXPECT_EQ(FRunner->TimersText(), QStringLiteral("Kein Kurzzeitwecker läuft."));
    EXPECT_FALSE(FRunner->Waiting());
    EXPECT_EQ(changed.count(), 4) << "start, pause, resume, end";
}

// Twenty timers at once (and one unnamed): each ends in the order of its end, the alarm always
// armed for the nearest; one ended by hand never sounds.
TEST_F(Timers, SeveralAtOnceEndInTheOrderOfTheirEnds)
{
    for (int i = 20; i >= 1; --i)
        ASSERT_TRUE(FRunner->StartTimer(i * 30, QStringLiteral("W%1").arg(i), QString()).Done);
    ASSERT_TRUE(FRunner->StartTimer(45, QString(), QString()).Done);
    EXPECT_NEAR(FRunner->ArmedFor(), At("2026-03-10 07:00:50"), kOneMsec);
    // W3 (90 s) ended by hand.
    EXPECT_EQ(FRunner->EndTimer(FRunner->Timers().at(17).Id).Text, QStringLiteral("W3 beendet"));

    QStringList expected;
    for (int step = 1; step <= 20 * 2; ++step) {
        FClock.Advance(15 * 1000);
        if (FRunner->ArmedFor() <= FClock.Now() + 1e-9)
            FRunner->Tick();
    }
    for (int i = 1; i <= 20; ++i) {
        if (i == 2)
            expected << QStringLiteral("Der Kurzzeitwecker ist abgelaufen");
        if (i != 3)
            expected << QStringLiteral("W%1 ist abgelaufen").arg(i);
    }
    EXPECT_EQ(FSaid, expected);
    EXPECT_TRUE(FRunner->Timers().empty());
}

// The wall clock set an hour forward and two back while a ten-minute timer runs: it still ends ten
// minutes of real time after its start, and the time left it shows follows the real time.
TEST_F(Timers, AWallClockSetForwardOrBackMovesNoEnd)
{
    ASSERT_TRUE(FRunner->StartTimer(10 * 60, QStringLiteral("Tee"), QString()).Done);
    FClock.Advance(2 * kMinute);
    FClock.Jump("2026-03-10 08:02:20");
    FRunner->NoticeClock();
    EXPECT_TRUE(FSaid.isEmpty()) << "an hour forward does not end it";
    EXPECT_NEAR(FRunner->ArmedFor(), At("2026-03-10 08:10:20"), kOneMsec);
    EXPECT_EQ(FRunner->TimerRowText(TimerId(0)), QStringLiteral("Tee, noch 8 Minuten, endet um 08:10:20"));

    FClock.Advance(3 * kMinute);
    FClock.Jump("2026-03-10 06:05:20");
    FRunner->NoticeClock();
    EXPECT_NEAR(FRunner->ArmedFor(), At("2026-03-10 06:10:20"), kOneMsec);
    FClock.Advance(5 * kMinute - 1);
    FRunner->Tick();
    EXPECT_TRUE(FSaid.isEmpty());
    FClock.Advance(1);
    FRunner->Tick();
    EXPECT_EQ(FSaid, QStringList{QStringLiteral("Tee ist abgelaufen")});
}

// Saved and read back: running and paused timers come back with their time left; a file from before
// timers loads with none, and saving leaves its other sections alone.
TEST_F(Timers, SurviveSaveAndLoadAndOldFilesLoadWithNone)
{
    ASSERT_TRUE(ScheduleTestSupport::WriteFileBytes(
        FSettingsPath, "[Settings]\r\nPlayerVolume=40\r\n\r\n[Zeitplan]\r\nItem1=1 | 07:30 | a.wav\r\n"));
    FRunner = Restart();
    EXPECT_TRUE(FRunner->Timers().empty());
    ASSERT_EQ(FRunner->Plan().Count(), 1);
    ASSERT_TRUE(FRunner->StartTimer(10 * 60, QStringLiteral("Tee | mit \\ Milch"), QStringLiteral("b.wav")).Done);
    ASSERT_TRUE(FRunner->StartTimer(5 * 60, QStringLiteral("Ei"), QString()).Done);
    FClock.Advance(kMinute);
    FRunner->ToggleTimerPause(TimerId(1));
    Save(*FRunner);
    const QByteArray file = ScheduleTestSupport::ReadFileBytes(FSettingsPath);
    EXPECT_TRUE(file.contains("[Kurzzeitwecker]")) << file.toStdString();
    EXPECT_TRUE(file.contains("Wecker2=angehalten 240000 | 300 |  | Ei")) << file.toStdString();

    FClock.Advance(kMinute);
    FRunner = Restart();
    ASSERT_EQ(FRunner->Timers().size(), 2u);
    EXPECT_EQ(FRunner->Timers()[0].Filename, QStringLiteral("b.wav"));
    EXPECT_EQ(FRunner->TimerRowText(TimerId(0)),
              QStringLiteral("Tee | mit \\ Milch, noch 8 Minuten, endet um 07:10:20"));
    EXPECT_EQ(FRunner->TimerRowText(TimerId(1)), QStringLiteral("Ei, angehalten, noch 4 Minuten"));
    EXPECT_EQ(FRunner->Plan().Count(), 1) << "the schedule is still there";
}

// A timer that ended while the program was not running is told once, with its end time, at the
// next start; a save before that telling keeps it, and neither a save after it nor a further
// restart brings it again.
TEST_F(Timers, OneEndedWhileClosedIsToldOnceAndNeverAgain)
{
    ASSERT_TRUE(FRunner->StartTimer(10 * 60, QStringLiteral("Tee"), QString()).Done);
    ASSERT_TRUE(FRunner->StartTimer(3 * 60 * 60, QStringLiteral("Braten"), QString()).Done);
    Save(*FRunner);
    FRunner.reset();

    FClock.Set("2026-03-10 09:00:00");
    FRunner = Restart();
    Save(*FRunner); // a save at the start, before the first tick
    FRunner = Restart();
    EXPECT_TRUE(FSaid.isEmpty());
    FRunner->Tick();
    EXPECT_EQ(FSaid, QStringList{QStringLiteral("Tee ist um 07:10 abgelaufen")});
    ASSERT_EQ(FRunner->Timers().size(), 1u);
    Save(*FRunner);
    FRunner->Tick();
    FRunner = Restart();
    FRunner->Tick();
    EXPECT_EQ(FSaid, QStringList{QStringLiteral("Tee ist um 07:10 abgelaufen")});
    EXPECT_EQ(FRunner->TimerRowText(TimerId(0)), QStringLiteral("Braten, noch 1 Stunde 20 Sekunden, endet um 10:00:20"));
}

// Sleep: the machine sleeps past a timer's end; at the resume it is told with its end time.
TEST_F(Timers, OneEndedDuringSleepIsToldAtTheResumeWithItsTime)
{
    ASSERT_TRUE(FRunner->StartTimer(60, QString(), QString()).Done);
    FRunner->Suspend();
    FClock.Advance(30 * kMinute);
    FRunner->Tick();
    EXPECT_TRUE(FSaid.isEmpty()) << "nothing sounds while asleep";
    FRunner->Resume();
    FRunner->Tick();
    EXPECT_EQ(FSaid, QStringList{QStringLiteral("Der Kurzzeitwecker ist um 07:01 abgelaufen")});
}

// Its sound plays on the program's output, and its name is said once the sound has ended.
TEST_F(Timers, ItsSoundPlaysAndTheNameFollowsIt)
{
    ASSERT_TRUE(AudioTestSupport::WriteSine(SoundPath(QStringLiteral("gong.wav")),
                                            AudioTestSupport::TFileKind::fkWav16, 0.3));
    ASSERT_TRUE(FRunner->StartTimer(5, QStringLiteral("Pause"), QStringLiteral("gong.wav")).Done);
    EXPECT_LT(AudioTestSupport::Peak(FEngine.RenderSeconds(0.2)), 0.01f);
    FClock.Advance(5000);
    FRunner->Tick();
    ASSERT_TRUE(AudioTestSupport::WaitForOpens());
    EXPECT_GT(AudioTestSupport::Peak(FEngine.RenderSeconds(0.2)), 0.1f);
    EXPECT_TRUE(FSaid.isEmpty()) << "said after the sound";
    FEngine.RenderSeconds(0.3);
    FRunner->Ansagen().Poll();
    EXPECT_EQ(FSaid, QStringList{QStringLiteral("Pause ist abgelaufen")});
}

// What cannot be a timer is refused in German and starts nothing.
TEST_F(Timers, RefusesWhatCannotBeATimer)
{
    EXPECT_EQ(FRunner->StartTimer(0, QStringLiteral("Tee"), QString()).Text,
              QStringLiteral("Der Kurzzeitwecker braucht eine Dauer von mindestens einer Sekunde."));
    EXPECT_FALSE(FRunner->StartTimer(100 * 3600, QString(), QString()).Done);
    for (int i = 0; i < kMaxKurzzeitwecker; ++i)
        ASSERT_TRUE(FRunner->StartTimer(60, QString(), QString()).Done);
    EXPECT_FALSE(FRunner->StartTimer(60, QString(), QString()).Done);
    EXPECT_EQ(FRunner->Timers().size(), static_cast<std::size_t>(kMaxKurzzeitwecker));
}

TEST(KurzzeitweckerText, SaysDurationsInGerman)
{
    struct TCase {
        qint64 Msecs;
        const char* Text;
    } cases[] = {{0, "0 Sekunden"}, {1, "1 Sekunde"}, {1000, "1 Sekunde"}, {60 * 1000, "1 Minute"},
                 {200 * 1000, "3 Minuten 20 Sekunden"}, {3600 * 1000 + 1000, "1 Stunde 1 Sekunde"},
                 {(2 * 3600 + 120) * 1000, "2 Stunden 2 Minuten"}};
    for (const TCase& c : cases)
        EXPECT_EQ(KurzzeitweckerText::Dauer(c.Msecs), QString::fromUtf8(c.Text)) << c.Msecs;
}

// In English, with the locale's clock: set, shown, paused, listed, ended and refused.
TEST_F(Timers, SayTheirTextsInEnglish)
{
    const ScheduleTestSupport::TUiLanguage english("en", "en_US");
    ASSERT_TRUE(english.Loaded());
    const auto started = FRunner->StartTimer(10 * 60, QStringLiteral("Tea"), QString());
    ASSERT_TRUE(started.Done);
    EXPECT_EQ(started.Text, QStringLiteral("Tea set to 10 minutes, ends at 7:10:20 AM"));
    ASSERT_TRUE(FRunner->StartTimer(3600 + 1, QString(), QString()).Done);

    FClock.Advance(3 * kMinute);
    EXPECT_EQ(FRunner->TimerRowText(TimerId(0)), QStringLiteral("Tea, 7 minutes left, ends at 7:10:20 AM"));
    EXPECT_EQ(FRunner->ToggleTimerPause(TimerId(0)).Text, QStringLiteral("Tea paused, 7 minutes left"));
    EXPECT_EQ(FRunner->TimerRowText(TimerId(0)), QStringLiteral("Tea, paused, 7 minutes left"));
    EXPECT_EQ(FRunner->TimersText(),
              QStringLiteral("Tea: 7 minutes left, paused. Timer: 57 minutes 1 second left"));
    EXPECT_EQ(FRunner->ToggleTimerPause(TimerId(0)).Text, QStringLiteral("Tea goes on, 7 minutes left"));
    EXPECT_EQ(FRunner->EndTimer(TimerId(1)).Text, QStringLiteral("Timer ended"));
    EXPECT_EQ(FRunner->EndTimer(-5).Text, QStringLiteral("This timer is no longer running."));
    EXPECT_EQ(FRunner->StartTimer(0, QString(), QString()).Text,
              QStringLiteral("The timer needs a duration of at least one second."));

    FClock.Advance(7 * kMinute);
    FRunner->Tick();
    EXPECT_EQ(FSaid, QStringList{QStringLiteral("Tea has ended")});
    EXPECT_EQ(FRunner->TimersText(), QStringLiteral("No timer is running."));
    EXPECT_EQ(FRunner->ConfirmReminders(), QStringLiteral("No reminder is waiting."));
    EXPECT_EQ(KurzzeitweckerText::AbgelaufenUm(QString(), At("2026-03-10 14:05:00")),
              QStringLiteral("The timer ended at 2:05 PM"));
    EXPECT_EQ(KurzzeitweckerText::AbgelaufenUm(QStringLiteral("Tea"), At("2026-03-10 14:05:00")),
              QStringLiteral("Tea ended at 2:05 PM"));
}

TEST(KurzzeitweckerText, SaysDurationsInEnglishWithSingularAndPlural)
{
    const ScheduleTestSupport::TUiLanguage english("en", "en_GB");
    ASSERT_TRUE(english.Loaded());
    struct TCase {
        qint64 Msecs;
        const char* Text;
    } cases[] = {{0, "0 seconds"}, {1, "1 second"}, {60 * 1000, "1 minute"}, {200 * 1000, "3 minutes 20 seconds"},
                 {3600 * 1000 + 1000, "1 hour 1 second"}, {(2 * 3600 + 120) * 1000, "2 hours 2 minutes"},
                 {(3600 + 60 + 1) * 1000, "1 hour 1 minute 1 second"}};
    for (const TCase& c : cases)
        EXPECT_EQ(KurzzeitweckerText::Dauer(c.Msecs), QString::fromUtf8(c.Text)) << c.Msecs;
    EXPECT_EQ(KurzzeitweckerText::Abgelaufen(QString()), "The timer has ended");
    EXPECT_EQ(KurzzeitweckerText::Uhrzeit(At("2026-03-10 14:05:30")), "14:05:30");
}
