// The real program, its wall clock set by days by libfaketime within the minute in which an entry has
// just sounded; its monotonic clocks stay real.
#include "ProgramTestSupport.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

// The entry's text is said after each of its sounds, so the speech server counts how often it sounded.
// Within the real minute after the sound the clock goes back two days, forward three days and back
// three days, each time into the entry's minute, and stays there for several ticks: the entry does
// not sound again.
TEST(ClockJumpProgramTest, AnEntrySoundsOnceWithinAMinuteOfRealTimeWhateverTheClockDoes)
{
    TSpeechAndClock speech("jump");
    const QDateTime due = FullMinuteAhead(3);
    const QByteArray time = due.toString("hh:mm").toLatin1();
    ASSERT_TRUE(WriteSettings("[Settings]\r\nStandardSoundModus=0\r\n[Zeitplan]\r\nItem1=1 | " + time
                              + " | Piepton.wav\r\n[Zeitplan-Zusatz]\r\nEintrag1=" + time + " | Piepton.wav |  | Fenster zu\r\n"));
    const auto said = [&] { return speech.Server.Said("Fenster zu"); };

    ASSERT_TRUE(speech.Clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    TickoraRun run({}, speech.Environment());
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();

    ASSERT_TRUE(speech.Clock.SetBefore(due, 2));
    ASSERT_TRUE(speech.Server.WaitUntil([&] { return said() > 0; }, 30000)) << "the entry did not sound";

    // Each jump lands a second into the minute and stays there for six ticks; all three within 30 s.
    for (const int days : {-2, 3, -3}) {
        ASSERT_TRUE(speech.Clock.SetBefore(due.addDays(days), -1));
        EXPECT_FALSE(speech.Server.WaitUntil([&] { return said() > 1; }, 6000)) << "sounded again after " << days << " days";
    }

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    EXPECT_EQ(said(), 1u);
}

} // namespace
