/*
 * Tests which paths and contents the player takes on and how it plays them. The cases are missing
 * paths, directories, pipes, unreadable content, truncated and variable-bitrate MP3s, formats
 * under misleading names, other sample rates, tracker modules and non-ASCII names. A missing path
 * or a directory is refused at once. Any other path is taken on and only judged when it is opened.
 * Tests that expect an error therefore call WaitForOpens before reading psErrFile. A failed open
 * leaves the previous channel and record in place. Sound is checked by rendering the loopback
 * device and measuring peak or RMS.
 */
#include "AudioTestSupport.h"
#include "LoopbackPlayerFixture.h"
#include "AudioEngineTesting.h"
#include "audio/LxPlayer.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace AudioTestSupport;

namespace {

// Count of leading frames the level checks skip, so each measurement starts 2048 frames into the
// rendered output.
constexpr int kSettled = 2048;

class PlayerFiles : public TLoopbackPlayerFixture<> {
protected:
    // Plays to the end (at most ASeconds) and answers the loudest sample heard.
    float PlayThrough(double ASeconds)
    {
        // Renders ASeconds of loopback output and takes the peak over all of it.
        return Peak(FEngine.RenderSeconds(ASeconds));
    }
};

} // namespace

TEST_F(PlayerFiles, AMissingFileAnswersFalseAndChangesNothing)
{
    // A missing path is refused before any opening starts, so status and record stay empty.
    EXPECT_FALSE(FPlayer.Play(TempPath("nowhere.wav")));
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psNone);
    EXPECT_EQ(FPlayer.MainAudioFile(), nullptr);

    const QString path = TempPath("level.wav");
    ASSERT_TRUE(WriteLevel(path, 1.0, 2, 0.5f));
    ASSERT_TRUE(FPlayer.Play(path));
    const std::uint32_t channel = FPlayer.MainStream();
    // Refusing a missing file leaves the running sound alone: same channel, same record, still
    // psPlay.
    EXPECT_FALSE(FPlayer.Play(TempPath("gone.mp3")));
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psPlay);
    EXPECT_EQ(FPlayer.MainStream(), channel);
    EXPECT_EQ(FPlayer.MainAudioFile()->Pfad, path);
    // The sound was not interrupted.
    EXPECT_NEAR(Peak(FEngine.Render(4096), kSettled), 0.5f, 1e-5);
}

TEST_F(PlayerFiles, ADirectoryIsNoFile)
{
    // mkpath creates a directory carrying a .wav name. Play must refuse it outright, leaving
    // psNone.
    ASSERT_TRUE(QDir().mkpath(TempPath("x.wav")));
    EXPECT_FALSE(FPlayer.Play(TempPath("x.wav")));
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psNone);
}

TEST_F(PlayerFiles, APipeIsNotWaitedFor)
{
    const QString path = TempPath("pipe.wav");
    // A FIFO without a writer: opening it for reading would block. Play still answers true, and
    // WaitForOpens returning shows the opener did not hang on it.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_TRUE(FPlayer.Play(path)) << "taken on: only opening tells";
    ASSERT_TRUE(WaitForOpens()) << "not waited for by the opener either";
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psErrFile);
}

struct TBadFile {
    const char* name;
    // Builds the file's bytes when the test runs, so each parameter carries its own content.
    QByteArray (*content)();
};

class PlayerBadFiles : public PlayerFiles, public testing::WithParamInterface<TBadFile> {};

TEST_P(PlayerBadFiles, CannotOpenSoStatusIsErrFile)
{
    const QString path = TempPath(QString::fromLatin1(GetParam().name));
    ASSERT_TRUE(WriteBytes(path, GetParam().content()));
    EXPECT_TRUE(FPlayer.Play(path)) << "taken on: only opening tells";
    ASSERT_TRUE(WaitForOpens());
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psErrFile);
    // Nothing was played before, so after the failed open there is no record, no progress, no
    // channel and no open file.
    EXPECT_EQ(FPlayer.MainAudioFile(), nullptr);
    EXPECT_EQ(FPlayer.MainProgress(), 0);
    EXPECT_EQ(AudioEngineTesting::ChannelCount(), 0);
    EXPECT_EQ(AudioEngineTesting::OpenFileCount(), 0);
}

// Six contents that cannot be played: empty, random bytes under three extensions with distinct
// seeds, plain text, and 16 bytes of a RIFF/WAVE header that stop after the fmt tag.
INSTANTIATE_TEST_SUITE_P(
    Content, PlayerBadFiles,
    testing::Values(TBadFile{"empty.wav", [] { return QByteArray(); }},
                    TBadFile{"random.wav", [] { return RandomBytes(50000, 1); }},
                    TBadFile{"random.mp3", [] { return RandomBytes(50000, 2); }},
                    TBadFile{"random.xm", [] { return RandomBytes(3000, 3); }},
                    TBadFile{"text.wav", [] { return QByteArray("Dies ist kein Klang.\n"); }},
                    TBadFile{"header.wav", [] { return QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16); }}),
    [](const testing::TestParamInfo<TBadFile>& AInfo) {
        // gtest parameter names may hold only letters, digits and underscores, so each dot in the
        // file name becomes an underscore.
        return QString::fromLatin1(AInfo.param.name).replace('.', '_').toStdString();
    });

TEST_F(PlayerFiles, ASoundWithoutFramesIsNotPlayable)
{
    // It would never reach its end: an owner would wait for it for ever.
    const QString path = TempPath("nothing.wav");
    // A duration of zero gives a valid file with no frames, which must be refused like a broken
    // file.
    ASSERT_TRUE(WriteLevel(path, 0.0, 2, 0.5f));
    // The answer of Play is not checked here; only the status after opening matters.
    FPlayer.Play(path);
    ASSERT_TRUE(WaitForOpens());
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psErrFile);
}

TEST_F(PlayerFiles, AnUnopenableFileKeepsThePreviousChannelAndRecord)
{
    const QString good = TempPath("good.wav");
    const QString bad = TempPath("bad.wav");
    ASSERT_TRUE(WriteLevel(good, 1.0, 2, 0.5f));
    ASSERT_TRUE(WriteBytes(bad, RandomBytes(1000, 4)));
    ASSERT_TRUE(FPlayer.Play(good));
    const std::uint32_t channel = FPlayer.MainStream();
    // The bad file is still taken on, because its content is judged only once it is opened.
    EXPECT_TRUE(FPlayer.Play(bad));
    ASSERT_TRUE(WaitForOpens());
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psErrFile);
    EXPECT_EQ(FPlayer.MainStream(), channel);
    EXPECT_EQ(FPlayer.MainAudioFile()->Pfad, good);
    // The good sound was stopped by the attempt.
    EXPECT_EQ(Peak(FEngine.Render(4096)), 0.0f);
    // After the failure, playing the good file again is an ordinary play.
    ASSERT_TRUE(FPlayer.Play(good));
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psPlay);
}

TEST_F(PlayerFiles, ATruncatedMp3PlaysWhatItHas)
{
    const QString whole = TempPath("whole.mp3");
    const QString cut = TempPath("cut.mp3");
    ASSERT_TRUE(WriteSine(whole, TFileKind::fkMp3, 4.0, 2, 0.5));
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Keeps only the first third of the bytes of a four-second MP3, about 1.33 seconds of sound.
    ASSERT_TRUE(WriteBytes(cut, file.read(file.size() / 3)));

    ASSERT_TRUE(FPlayer.Play(cut));
    const auto samples = FEngine.RenderSeconds(5.0);
    // A sine at 0.5 has an RMS of about 0.354, so a value above 0.3 shows the kept part is heard.
    EXPECT_GT(Rms(samples, 4096, kRate / 2), 0.3);
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psPlay);
    EXPECT_DOUBLE_EQ(FPlayer.MainProgress(), 100);
    // From 2.5 seconds on, well past the 1.33 seconds that remain, the output must be silent.
    EXPECT_EQ(Peak(samples, static_cast<int>(kRate * 2.5)), 0.0f) << "a third of four seconds, then silence";
}

TEST_F(PlayerFiles, AnUntaggedVariableBitrateMp3PlaysToItsEndWithAnExactLength)
{
    const QString path = TempPath("untagged.mp3");
    ASSERT_TRUE(WriteUntaggedVbrMp3(path, 6.0));
    ASSERT_TRUE(FPlayer.Play(path));
    const auto first = FEngine.RenderSeconds(3.0);
    // Pre-scanned: the length is known before the loud half comes.
    EXPECT_NEAR(FPlayer.MainProgress(), 50, 2);
    // The first half of the file is quiet: its peak stays under 0.1.
    EXPECT_LT(Peak(first, kRate / 2, static_cast<int>(kRate * 2.9)), 0.1f);
    const auto second = FEngine.RenderSeconds(3.5);
    EXPECT_GT(Rms(second, kRate / 2, static_cast<int>(kRate * 2.9)), 0.2) << "the loud half is heard";
    EXPECT_DOUBLE_EQ(FPlayer.MainProgress(), 100);
}

TEST_F(PlayerFiles, AnUntaggedVariableBitrateMp3UnderAnotherNamePlaysToItsEnd)
{
    // Not pre-scanned: the length is an estimate until the end, but nothing is cut off.
    const QString path = TempPath("untagged.wav");
    // The same MP3 data under a .wav name, so it is not pre-scanned.
    ASSERT_TRUE(WriteUntaggedVbrMp3(path, 6.0));
    ASSERT_TRUE(FPlayer.Play(path));
    FEngine.RenderSeconds(3.0);
    // Only bounds are checked, because the length used for progress is an estimate until the end.
    const double midway = FPlayer.MainProgress();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100);
    const auto second = FEngine.RenderSeconds(3.5);
    EXPECT_GT(Rms(second, kRate / 2, static_cast<int>(kRate * 2.9)), 0.2);
    EXPECT_DOUBLE_EQ(FPlayer.MainProgress(), 100);
}

TEST_F(PlayerFiles, ATruncatedWavPlaysWhatItHas)
{
    const QString whole = TempPath("whole.wav");
    const QString cut = TempPath("cut.wav");
    ASSERT_TRUE(WriteLevel(whole, 2.0, 2, 0.5f));
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Keeps the header and the first half of the bytes of a two-second file, about one second of
    // samples.
    ASSERT_TRUE(WriteBytes(cut, file.read(file.size() / 2)));
    ASSERT_TRUE(FPlayer.Play(cut));
    const auto samples = FEngine.RenderSeconds(2.0);
    EXPECT_NEAR(Peak(samples, kSettled, kRate / 2), 0.5f, 1e-5);
    // Progress still ends at 100 although the data stops early.
    EXPECT_DOUBLE_EQ(FPlayer.MainProgress(), 100);
}

struct TNamedFile {
    const char* name;
    TFileKind kind;
};

class PlayerFormats : public PlayerFiles, public testing::WithParamInterface<TNamedFile> {};

TEST_P(PlayerFormats, ContentDecidesNotTheName)
{
    const QString path = TempPath(QString::fromLatin1(GetParam().name));
    ASSERT_TRUE(WriteSine(path, GetParam().kind, 1.0, 2, 0.5));
    ASSERT_TRUE(FPlayer.Play(path));
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psPlay);
    const auto samples = FEngine.RenderSeconds(1.5);
    // The RMS of a sine at 0.5 is 0.5/√2 ≈ 0.354. A tolerance of 0.03 allows for lossy codecs.
    EXPECT_NEAR(Rms(samples, 4096, kRate / 2), 0.5 / std::sqrt(2.0), 0.03);
    EXPECT_DOUBLE_EQ(FPlayer.MainProgress(), 100);
}

// Covers mismatched extensions, an uppercase extension, matching names for each kind, and a name
// without any extension.
INSTANTIATE_TEST_SUITE_P(Files, PlayerFormats,
                         testing::Values(TNamedFile{"mp3_named.wav", TFileKind::fkMp3},
                                         TNamedFile{"wav_named.mp3", TFileKind::fkWav16},
                                         TNamedFile{"capital.MP3", TFileKind::fkMp3},
                                         TNamedFile{"plain.mp3", TFileKind::fkMp3},
                                         TNamedFile{"plain.wav", TFileKind::fkWav16},
                                         TNamedFile{"plain.flac", TFileKind::fkFlac},
                                         TNamedFile{"plain.ogg", TFileKind::fkOgg},
                                         TNamedFile{"no_extension", TFileKind::fkWavFloat}),
                         [](const testing::TestParamInfo<TNamedFile>& AInfo) {
                             return QString::fromLatin1(AInfo.param.name).replace('.', '_').toStdString();
                         });

TEST_F(PlayerFiles, OtherSampleRatesKeepTheirDuration)
{
    const QString path = TempPath("slow.wav");
    // A one-second mono 440 Hz sine at 22050 Hz.
    ASSERT_TRUE(WriteSine(path, TFileKind::fkWav16, 1.0, 1, 0.5, 440, 22050));
    ASSERT_TRUE(FPlayer.Play(path));
    FEngine.RenderSeconds(0.5);
    // Half a second in, progress is near 50, so the file lasts one second on the device whatever
    // its own sample rate.
    EXPECT_NEAR(FPlayer.MainProgress(), 50, 2);
    FEngine.RenderSeconds(0.6);
    EXPECT_DOUBLE_EQ(FPlayer.MainProgress(), 100);
}

TEST_F(PlayerFiles, TrackerMusicPlaysThroughTheFallback)
{
    const QString path = TempPath("tune.mod");
    ASSERT_TRUE(WriteTrackerModule(path));
    ASSERT_TRUE(FPlayer.Play(path));
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psPlay);
    const auto samples = FEngine.RenderSeconds(0.5);
    EXPECT_GT(Peak(samples), 0.05f);
    EXPECT_GT(FPlayer.MainProgress(), 20);
    EXPECT_LT(FPlayer.MainProgress(), 60);
    FEngine.RenderSeconds(1.5);
    EXPECT_DOUBLE_EQ(FPlayer.MainProgress(), 100);
    // Once the module has ended, no file stays open.
    EXPECT_EQ(AudioEngineTesting::OpenFileCount(), 0);
}

TEST_F(PlayerFiles, NamesWithUmlautsAndSpaces)
{
    // An umlaut and spaces in the name must reach the file opener intact.
    const QString path = TempPath(QStringLiteral("Glocke für Ünterricht.wav"));
    ASSERT_TRUE(WriteLevel(path, 0.5, 2, 0.5f));
    ASSERT_TRUE(FPlayer.Play(path));
    EXPECT_NEAR(Peak(FEngine.Render(4096), kSettled), 0.5f, 1e-5);
}
