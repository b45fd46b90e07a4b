// A countdown timer across a restart of the real program: it ends while the program is closed, and
// the next start tells it once, with its end time, its sound once in OpenAL's wave output; a further
// start tells nothing.
#include "ProgramTestSupport.h"

#include "TestEnvironment.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

TEST(TimerProgramTest, ATimerThatEndsWhileClosedIsToldOnceAtTheNextStartWithItsSound)
{
    TSpeechAndClock speech("timer");
    ASSERT_TRUE(speech.Clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    // A timer two minutes from now, as a run before left it; half a second into its second, so that
    // the milliseconds a save may round never move the second written.
    QDateTime end = QDateTime::currentDateTime().addSecs(120);
    end.setTime(QTime(end.time().hour(), end.time().minute(), end.time().second(), 500));
    const QByteArray endText = end.toOffsetFromUtc(end.offsetFromUtc()).toString(Qt::ISODateWithMs).toLatin1();
    ASSERT_TRUE(WriteSettings("[Settings]\r\nPlayerVolume=100\r\nStandardSoundModus=0\r\n[Kurzzeitwecker]\r\nWecker1="
                              + endText + " | 300 | Piepton.wav | Tee\r\n"));
    const std::string told = ("Tee ist um " + end.toString("hh:mm") + " abgelaufen").toStdString();
    const auto said = [&] { return speech.Server.Said(told); };

    // The first run keeps it, with its end, and tells nothing.
    {
        const QString wave = TestEnvironment::TempRoot() + "/first.wav";
        QProcessEnvironment environment;
        ASSERT_TRUE(UseWaveOutput(wave, environment));
        TickoraRun run({}, speech.Environment(environment));
        ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
        ASSERT_TRUE(SendClose());
        ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
        const QByteArray file = ReadFile(SettingsPath());
        EXPECT_TRUE(file.contains("Wecker1=" + endText.left(19))) << file.toStdString();
        EXPECT_TRUE(file.contains("| 300 | Piepton.wav | Tee")) << file.toStdString();
    }
    EXPECT_EQ(said(), 0u);

    // Closed past its end: the next start tells it with its time, after its sound.
    ASSERT_TRUE(speech.Clock.SetOffset(5 * 60));
    {
        const QString wave = TestEnvironment::TempRoot() + "/second.wav";
        QProcessEnvironment environment;
        ASSERT_TRUE(UseWaveOutput(wave, environment));
        TickoraRun run({}, speech.Environment(environment));
        ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
        std::vector<TBurst> beeps;
        EXPECT_TRUE(WaitForBeeps(wave, beeps)) << "its sound: " << DescribeBursts(beeps).toStdString();
        EXPECT_TRUE(speech.Server.WaitUntil([&] { return said() > 0; }, 60000)) << "never told";
        ASSERT_TRUE(SendClose());
        ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
        EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
        TWaveSound sound;
        ASSERT_TRUE(ReadWave(wave, sound));
        beeps = FindBursts(sound, 0.05f, 0.05);
        EXPECT_EQ(beeps.size(), 2u) << "Piepton once: " << DescribeBursts(beeps).toStdString();
        EXPECT_FALSE(ReadFile(SettingsPath()).contains("Wecker1")) << "gone from the file";
    }
    EXPECT_EQ(said(), 1u);

    // Started once more: nothing to tell, nothing to play.
    {
        const QString wave = TestEnvironment::TempRoot() + "/third.wav";
        QProcessEnvironment environment;
        ASSERT_TRUE(UseWaveOutput(wave, environment));
        TickoraRun run({}, speech.Environment(environment));
        ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
        ASSERT_TRUE(SendClose());
        ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
        TWaveSound sound;
        if (ReadWave(wave, sound)) {
            EXPECT_TRUE(FindBursts(sound, 0.05f, 0.05).empty());
        }
    }
    EXPECT_EQ(said(), 1u) << "told once, never again";
}

} // namespace
