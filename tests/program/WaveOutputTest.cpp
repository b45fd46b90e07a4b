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

    // Bounded waits on what the file holds; the wave writer fills it in real time.
    TWaveSound sound;
    const auto heard = [&] {
        return ReadWave(wave, sound) && !FindBursts(sound, 0.05f, 0.3).empty();
    };
    ASSERT_TRUE(WaitUntil(heard, 60000)) << "nothing was played; " << run.Output().toStdString();
    const double firstStart = FindBursts(sound, 0.05f, 0.3).front().Start;
    // Several more seconds of the due minute: a second start would show here.
    const auto longAfter = [&] {
        return ReadWave(wave, sound) && sound.Magnitudes.size() / double(sound.SampleRate) > firstStart + 6.0;
    };
    ASSERT_TRUE(WaitUntil(longAfter, 30000));

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0);

    ASSERT_TRUE(ReadWave(wave, sound));
    const std::vector<TBurst> bursts = FindBursts(sound, 0.05f, 0.3);
    ASSERT_EQ(bursts.size(), 1u) << DescribeBursts(bursts).toStdString();
    const double length = bursts.front().End - bursts.front().Start;
    EXPECT_GT(length, 0.2) << "both beeps are heard";
    EXPECT_LT(length, 0.8) << "the sound is heard once, not twice";
}

} // namespace
