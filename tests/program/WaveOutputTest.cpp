#include "ProgramTestSupport.h"

#include "TestEnvironment.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

QString DescribeBursts(const std::vector<TBurst>& ABursts)
{
    QStringList parts;
    for (const TBurst& burst : ABursts)
        parts << QStringLiteral("%1-%2 s").arg(burst.Start, 0, 'f', 2).arg(burst.End, 0, 'f', 2);
    return parts.join(", ");
}

// The real program, on OpenAL's wave-file output, its clock put a quarter minute before an entry's
// minute: the entry's sound is in the file once.
TEST(WaveOutputTest, EntryDueInTheNextMinuteIsHeardOnce)
{
    const QString wave = TestEnvironment::TempRoot() + "/out.wav";
    const QString conf = TestEnvironment::TempRoot() + "/alsoft.conf";
    {
        QFile file(conf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[general]\ndrivers=wave\n[wave]\nfile=" + QFile::encodeName(wave) + "\n");
    }

    // The program's clock runs at hh:mm:45 now; the entry is due at the next full minute.
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = 45 - now.time().second();
    const QDateTime due = now.addSecs(offset + 15);
    ASSERT_EQ(due.time().second(), 0);
    // Piepton: two short beeps a tenth of a second apart, about 0.4 s in all.
    ASSERT_TRUE(WriteSettings("[Settings]\nPlayerVolume=100\nStandardSoundModus=0\n"
                              "StandardSoundFilename=Kuckucksuhr.wav\n[Zeitplan]\nItem1=1 | "
                              + due.toString("hh:mm").toLatin1() + " | Piepton.wav\n"));

    QProcessEnvironment environment;
    environment.insert("ALSOFT_CONF", conf);
    environment.insert("ALSOFT_DRIVERS", ""); // removed: the configuration file chooses the output
    environment.insert("TICKORA_TEST_CLOCK_OFFSET_SECONDS", QString::number(offset));
    TickoraRun run({}, environment);
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();

    // Bounded waits on what the file holds. The engine pauses its output while nothing sounds, so the
    // file only grows while something plays, and closes the output after half a minute of quiet: the
    // file is then complete, and the due minute's next thirty ticks have passed without a sound.
    TWaveSound sound;
    const auto heard = [&] { return ReadWave(wave, sound) && !FindBursts(sound, 0.05f, 0.05).empty(); };
    ASSERT_TRUE(WaitUntil(heard, 60000)) << "nothing was played; " << run.Output().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return WaveClosed(wave); }, 60000)) << "the output was not closed when idle";
    EXPECT_TRUE(run.Running());

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0);

    // Piepton once: its two beeps, and nothing more.
    ASSERT_TRUE(ReadWave(wave, sound));
    const std::vector<TBurst> beeps = FindBursts(sound, 0.05f, 0.05);
    ASSERT_EQ(beeps.size(), 2u) << DescribeBursts(beeps).toStdString();
    EXPECT_NEAR(beeps[1].Start - beeps[0].Start, 0.25, 0.05);
    EXPECT_NEAR(beeps[0].End - beeps[0].Start, 0.15, 0.05);
}

} // namespace
