#include "ProgramTestSupport.h"

#include "TestEnvironment.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

// The real program, on OpenAL's wave-file output, its clock put a few seconds before an entry's
// minute: the entry's sound is in the file once.
TEST(WaveOutputTest, EntryDueInTheNextMinuteIsHeardOnce)
{
    const QString wave = TestEnvironment::TempRoot() + "/out.wav";

    // Far enough ahead that the start cannot reach it; the clock is moved to it once the program runs.
    const QDateTime due = FullMinuteAhead(3);
    // Piepton: two short beeps a tenth of a second apart, about 0.4 s in all.
    ASSERT_TRUE(WriteSettings("[Settings]\nPlayerVolume=100\nStandardSoundModus=0\n"
                              "StandardSoundFilename=Kuckucksuhr.wav\n[Zeitplan]\nItem1=1 | "
                              + due.toString("hh:mm").toLatin1() + " | Piepton.wav\n"));

    FakeClock clock;
    ASSERT_TRUE(clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    QProcessEnvironment environment;
    ASSERT_TRUE(UseWaveOutput(wave, environment));
    TickoraRun run({}, clock.Environment(environment));
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    ASSERT_TRUE(clock.SetBefore(due, 3));

    // A bounded wait on what the file holds; the file is complete once the program has ended.
    std::vector<TBurst> beeps;
    ASSERT_TRUE(WaitForBeeps(wave, beeps)) << "not played in full: " << DescribeBursts(beeps).toStdString();

    // A second start in the following ticks of the due minute would write another 0.4 s of sound
    // (140 KB). This is the one wait that ends on no condition: five ticks of the program's clock.
    const qint64 sizeAfterSound = QFileInfo(wave).size();
    const auto startedAgain = [&] { return QFileInfo(wave).size() > sizeAfterSound + 64 * 1024; };
    EXPECT_FALSE(WaitUntil(startedAgain, 5000)) << "the sound started again";

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();

    // Piepton once: its two beeps, and nothing more.
    TWaveSound sound;
    ASSERT_TRUE(ReadWave(wave, sound));
    beeps = FindBursts(sound, 0.05f, 0.05);
    ASSERT_EQ(beeps.size(), 2u) << DescribeBursts(beeps).toStdString();
    EXPECT_NEAR(beeps[1].Start - beeps[0].Start, 0.25, 0.05);
    EXPECT_NEAR(beeps[0].End - beeps[0].Start, 0.15, 0.05);
}

} // namespace
