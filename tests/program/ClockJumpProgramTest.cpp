// The real program, its wall clock set by days by libfaketime within the minute in which an entry has
// just sounded; its monotonic clocks stay real.
#include "ProgramTestSupport.h"

#include "TestEnvironment.h"
#include "screenreader/SsipStandIn.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ProgramTest;

namespace {

// The entry's text is said after each of its sounds, so the speech server counts how often it sounded.
// Within the real minute after the sound the clock goes back two days, forward three days and back
// three days, each time into the entry's minute, and stays there for several ticks: the entry does
// not sound again.
TEST(ClockJumpProgramTest, AnEntrySoundsOnceWithinAMinuteOfRealTimeWhateverTheClockDoes)
{
    const std::string socket = TestEnvironment::TempRoot().toStdString() + "/jump-speechd.sock";
    TSsipStandIn server(socket);
    const QDateTime due = FullMinuteAhead(3);
    const QByteArray time = due.toString("hh:mm").toLatin1();
    ASSERT_TRUE(WriteSettings("[Settings]\r\nStandardSoundModus=0\r\n[Zeitplan]\r\nItem1=1 | " + time
                              + " | Piepton.wav\r\n[Zeitplan-Zusatz]\r\nEintrag1=" + time + " | Piepton.wav |  | Fenster zu\r\n"));
    const auto said = [&] {
        const std::vector<TSsipStandIn::TMessage> messages = server.Messages();
        return std::count_if(messages.begin(), messages.end(),
                             [](const TSsipStandIn::TMessage& AMessage) { return AMessage.Text == "Fenster zu"; });
    };

    FakeClock clock;
    ASSERT_TRUE(clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    QProcessEnvironment environment;
    environment.insert("SPEECHD_ADDRESS", QString::fromStdString(server.Address()));
    TickoraRun run({}, clock.Environment(environment));
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();

    ASSERT_TRUE(clock.SetBefore(due, 2));
    ASSERT_TRUE(server.WaitUntil([&] { return said() > 0; }, 30000)) << "the entry did not sound";

    // Each jump lands a second into the minute and stays there for six ticks; all three within 30 s.
    for (const int days : {-2, 3, -3}) {
        ASSERT_TRUE(clock.SetBefore(due.addDays(days), -1));
        EXPECT_FALSE(server.WaitUntil([&] { return said() > 1; }, 6000)) << "sounded again after " << days << " days";
    }

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    EXPECT_EQ(said(), 1);
}

} // namespace
