// The real program with a reminder that repeats until confirmed, on a private X server: its sound
// and its text come again each minute until "Erinnerung erledigt" (Ctrl+E in the main window, or
// "tickora --done" from a key of the desktop), which says which reminder it ended; after that
// nothing repeats.
#include "DesktopSession.h"
#include "ProgramTestSupport.h"

#include "TestEnvironment.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

enum class TConfirmation { InTheWindow, ByCommand };

class ReminderProgramTest : public ::testing::TestWithParam<TConfirmation> {};

TEST_P(ReminderProgramTest, RepeatsEachMinuteUntilConfirmed)
{
    DesktopSession desktop(false);
    ASSERT_TRUE(desktop.Ready()) << desktop.Problem().toStdString();
    TSpeechAndClock speech("reminder");
    const QDateTime due = FullMinuteAhead(3);
    const QByteArray time = due.toString("hh:mm").toLatin1();
    ASSERT_TRUE(WriteSettings("[Settings]\r\nPlayerVolume=100\r\nStandardSoundModus=0\r\n[Zeitplan]\r\nItem1=1 | " + time
                              + " | Piepton.wav\r\n[Zeitplan-Zusatz]\r\nEintrag1=" + time
                              + " | Piepton.wav | Wiederholen 1 Min 10 Mal | Tabletten\r\n"));
    const auto said = [&] { return speech.Server.Said("Tabletten"); };
    const QString wave = TestEnvironment::TempRoot() + "/reminder.wav";
    // The clock is laid over the desktop, so that both sanitizer options reach the program.
    QProcessEnvironment environment = speech.Environment(desktop.Environment());
    ASSERT_TRUE(UseWaveOutput(wave, environment));

    ASSERT_TRUE(speech.Clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    TickoraRun run({}, environment);
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return desktop.ViewableWindows("Tickora V1.01") == 1; }, 30000));

    ASSERT_TRUE(speech.Clock.SetBefore(due, 2));
    std::vector<TBurst> bursts;
    EXPECT_TRUE(WaitForBeeps(wave, bursts, 30000)) << DescribeBursts(bursts).toStdString();
    ASSERT_TRUE(speech.Server.WaitUntil([&] { return said() == 1; }, 30000)) << "the reminder did not sound";
    // A minute later, and another: it comes again each time.
    for (int repeat = 1; repeat <= 2; ++repeat) {
        ASSERT_TRUE(speech.Clock.SetBefore(due.addSecs(60 * repeat), 2));
        ASSERT_TRUE(speech.Server.WaitUntil([&] { return said() == 1u + repeat; }, 30000))
            << "repeat " << repeat << " did not come";
    }

    const std::string confirmed = "Erinnerung erledigt: " + due.toString("hh:mm").toStdString() + " Tabletten";
    if (GetParam() == TConfirmation::InTheWindow) {
        ASSERT_TRUE(desktop.PressKeys("Tickora V1.01", "ctrl+e"));
    } else {
        const TCallerResult done = RunCaller({"--done"}, environment);
        EXPECT_EQ(done.ExitCode, 0) << done.Err.toStdString();
        EXPECT_EQ(done.Out.toStdString(), confirmed + "\n");
    }
    EXPECT_TRUE(speech.Server.WaitUntil([&] { return speech.Server.Said(confirmed) == 1; }, 10000))
        << "the confirmation was not said";

    // The next minutes: nothing more.
    ASSERT_TRUE(speech.Clock.SetBefore(due.addSecs(180), 2));
    EXPECT_FALSE(speech.Server.WaitUntil([&] { return said() > 3; }, 8000)) << "it repeated after the confirmation";

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, ReminderProgramTest,
                         ::testing::Values(TConfirmation::InTheWindow, TConfirmation::ByCommand),
                         [](const ::testing::TestParamInfo<TConfirmation>& AInfo) {
                             return AInfo.param == TConfirmation::InTheWindow ? "InTheWindow" : "ByCommand";
                         });

} // namespace
