// The real program with an entry whose text in the settings file is megabytes long: the list lays
// out and the speech gets a bounded part of it, the entry due at the start sounds in its minute, and
// the file keeps the whole text.
#include "ProgramTestSupport.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

TEST(LongTextProgramTest, AnEntryWithAHugeTextDueAtTheStartSoundsAndSaysABoundedPart)
{
    TSpeechAndClock speech("long");
    const QDateTime due = FullMinuteAhead(3);
    const QByteArray time = due.toString("hh:mm").toLatin1();
    const QByteArray text = "Tabletten nehmen " + QByteArray(20 * 1000 * 1000, 'x') + " Schluss";
    ASSERT_TRUE(WriteSettings("[Settings]\r\nStandardSoundModus=0\r\n[Zeitplan]\r\nItem1=1 | " + time
                              + " | Piepton.wav\r\n[Zeitplan-Zusatz]\r\nEintrag1=" + time + " | Piepton.wav |  | " + text
                              + "\r\n"));
    const auto messages = [&] { return speech.Server.Messages(); };

    ASSERT_TRUE(speech.Clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    // The program starts a second into the entry's minute: it sounds at the first tick.
    ASSERT_TRUE(speech.Clock.SetBefore(due, -1));
    TickoraRun run({}, speech.Environment());

    ASSERT_TRUE(speech.Server.WaitUntil([&] { return !messages().empty(); }, 50000))
        << "the entry did not sound in its minute; the program " << (run.Running() ? "still runs" : "has ended")
        << ", speech connections accepted " << speech.Server.Accepted() << ", of clients " << speech.Server.Connections()
        << "; its output: " << run.Output().toStdString();
    const std::vector<TSsipStandIn::TMessage> said = messages();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said.front().Text.substr(0, 40), "Tabletten nehmen") << "said " << said.front().Text.size() << " bytes";

    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished(60000)) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    const QByteArray saved = ReadFile(SettingsPath());
    EXPECT_TRUE(saved.contains(" | Piepton.wav |  | " + text + "\r\n")) << "the text was not kept whole: " << saved.size();
}

} // namespace
