// The real program speaks an entry's text at the entry's minute, after its sound, to a speech server of
// the test's own on a private socket (no screen reader runs, or it speaks to the same server).
#include "ProgramTestSupport.h"

#include "TestEnvironment.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

// An entry with the cuckoo (2.1 s of sound) and a text with characters the file must carry: the text
// reaches the speech server once, and only when the sound has been played out, which the wave writer's
// file shows (44100 frames of 8 bytes a second).
TEST(EntryTextProgramTest, AnEntrysTextReachesTheSpeechServerAfterItsSoundAtItsMinute)
{
    TSpeechAndClock speech("entry");
    const QString wave = TestEnvironment::TempRoot() + "/entry.wav";
    const QDateTime due = FullMinuteAhead(3);
    const QByteArray time = due.toString("hh:mm").toLatin1();
    ASSERT_TRUE(WriteSettings("[Settings]\r\nPlayerVolume=100\r\nStandardSoundModus=0\r\n[Zeitplan]\r\nItem1=1 | " + time
                              + " | Kuckucksuhr.wav\r\n[Zeitplan-Zusatz]\r\nEintrag1=" + time
                              + " | Kuckucksuhr.wav |  | Tabletten nehmen | mit Wasser\r\n"));
    const std::string expected = "Tabletten nehmen | mit Wasser";
    const auto said = [&] { return speech.Server.Said(expected); };
    const auto soundSeconds = [&wave] { return double(QFileInfo(wave).size()) / (44100 * 8); };

    ASSERT_TRUE(speech.Clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    QProcessEnvironment environment;
    ASSERT_TRUE(UseWaveOutput(wave, environment));
    TickoraRun run({}, speech.Environment(environment));
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    EXPECT_EQ(said(), 0u) << "spoken before its minute";

    ASSERT_TRUE(speech.Clock.SetBefore(due, 2));
    double soundWhenSaid = 0.0;
    EXPECT_TRUE(speech.Server.WaitUntil(
        [&] {
            if (said() == 0)
                return false;
            soundWhenSaid = soundSeconds();
            return true;
        },
        60000))
        << "the entry's text never reached the speech server";
    EXPECT_GT(soundWhenSaid, 1.9) << "the text came before the sound had been played out";

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    EXPECT_EQ(said(), 1u) << "said once";
}

} // namespace
