#include "ProgramTestSupport.h"

#include "TestEnvironment.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <numeric>

using namespace ProgramTest;

namespace {

// The first quarter hour at least three minutes ahead of the real clock: no start reaches it
// before the test moves the program's clock there.
QDateTime QuarterHourAhead()
{
    QDateTime moment = FullMinuteAhead(3);
    while (moment.time().minute() % 15 != 0)
        moment = moment.addSecs(60);
    return moment;
}

double SoundingSeconds(const std::vector<TBurst>& ABursts)
{
    return std::accumulate(ABursts.begin(), ABursts.end(), 0.0,
                           [](double ASum, const TBurst& ABurst) { return ASum + ABurst.End - ABurst.Start; });
}

// The real program on OpenAL's wave-file output, the quarter-hour chime (the cuckoo, 1.7 s of
// sound) on, and quiet hours over one quarter hour, in which an entry (two short beeps) is due. At
// the quiet quarter hour only the beeps sound; at the next one the chime sounds again.
TEST(ChimeProgramTest, TheChimeIsSilentInQuietHoursAndSoundsAgainAfterThem)
{
    const QString wave = TestEnvironment::TempRoot() + "/quiet.wav";
    const QDateTime quiet = QuarterHourAhead();
    const QDateTime after = quiet.addSecs(15 * 60);
    ASSERT_TRUE(WriteSettings("[Settings]\nPlayerVolume=100\nStandardSoundModus=3\n"
                              "StandardSoundFilename=Kuckucksuhr.wav\nRuhezeit=1\nRuhezeitVon="
                              + quiet.toString("hh:mm").toLatin1() + "\nRuhezeitBis=" + after.toString("hh:mm").toLatin1()
                              + "\n[Zeitplan]\nItem1=1 | " + quiet.toString("hh:mm").toLatin1() + " | Piepton.wav\n"));

    FakeClock clock;
    ASSERT_TRUE(clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    QProcessEnvironment environment;
    ASSERT_TRUE(UseWaveOutput(wave, environment));
    TickoraRun run({}, clock.Environment(environment));
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();

    // The quiet quarter hour: the entry's beeps show that its tick came; a chime in the same tick
    // would lengthen the sound to well over a second.
    ASSERT_TRUE(clock.SetBefore(quiet, 3));
    std::vector<TBurst> bursts;
    ASSERT_TRUE(WaitForBeeps(wave, bursts)) << "the entry did not sound in the quiet hours";
    EXPECT_LT(SoundingSeconds(bursts), 0.6) << "the chime sounded in the quiet hours";

    // The quarter hour after them: the chime again.
    ASSERT_TRUE(clock.SetBefore(after, 3));
    TWaveSound sound;
    const auto chimed = [&] {
        if (!ReadWave(wave, sound))
            return false;
        bursts = FindBursts(sound, 0.05f, 0.05);
        return SoundingSeconds(bursts) > 1.5;
    };
    ASSERT_TRUE(WaitUntil(chimed, 60000)) << "no chime after the quiet hours";

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    ASSERT_TRUE(ReadWave(wave, sound));
    const double sounding = SoundingSeconds(FindBursts(sound, 0.05f, 0.05));
    EXPECT_GT(sounding, 1.5);
    EXPECT_LT(sounding, 2.6) << "one chime and the beeps, nothing more";
}

// The real program with a speech server of the test's own on a private socket and no screen reader:
// the time spoken after the chime reaches it, once the chime's sound has ended.
TEST(ChimeProgramTest, TheSpokenTimeReachesTheSpeechServerAtAChime)
{
    TSpeechAndClock speech("program");
    const QDateTime chime = QuarterHourAhead();
    ASSERT_TRUE(WriteSettings("[Settings]\nStandardSoundModus=3\nStandardSoundFilename=Kuckucksuhr.wav\n"
                              "Zeitansage=2\n"));

    ASSERT_TRUE(speech.Clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    TickoraRun run({}, speech.Environment());
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    ASSERT_TRUE(speech.Clock.SetBefore(chime, 2));

    const std::string expected = chime.time().minute() == 0
                                     ? QStringLiteral("%1 Uhr").arg(chime.time().hour()).toStdString()
                                     : QStringLiteral("%1 Uhr %2").arg(chime.time().hour()).arg(chime.time().minute()).toStdString();
    // Where an Orca of this user runs, the program speaks through it to the same server, and the
    // list's heading is spoken too.
    EXPECT_TRUE(speech.Server.WaitUntil([&] { return speech.Server.Said(expected) > 0; }, 60000))
        << "expected \"" << expected << "\"";
    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(speech.Server.Said(expected), 1u) << "said once";
}

} // namespace
