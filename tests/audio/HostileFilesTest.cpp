// Files made to hurt: headers that state absurd sizes, and a corpus of damaged, random and
// misnamed files. None may crash, hang or take memory by what it claims; each either plays
// cleanly to its end or is answered with psErrFile.
#include "AudioTestSupport.h"
#include "LoopbackPlayerFixture.h"
#include "audio/AudioEngine.h"
#include "AudioEngineTesting.h"
#include "audio/LxPlayer.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

using namespace AudioTestSupport;

namespace {

// Shared by both suites below; FPlayer and FEngine come from TLoopbackPlayerFixture.
class HostileFiles : public TLoopbackPlayerFixture<> {};

// An empty array when the file cannot be opened.
QByteArray FileBytes(const QString& APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An MP3 whose length tag claims the largest frame count it can hold.
QByteArray Mp3ClaimingEndlessLength()
{
    // Starts from a real one-second MP3, so everything but the frame count is valid.
    const QString path = TempPath("tagged_source.mp3");
    if (!WriteSine(path, TFileKind::fkMp3, 1.0))
        return {};
    QByteArray data = FileBytes(path);
    // Both names mark the length tag. Without a tag, or without the frame-count bit (the lowest
    // bit of the fourth flag byte, tag + 7), the result is empty, so the test's emptiness check
    // fails instead of playing an unchanged file.
    qsizetype tag = data.indexOf("Xing");
    if (tag < 0)
        tag = data.indexOf("Info");
    // Flags first; with the frame-count flag set, the count follows.
    if (tag < 0 || !(static_cast<unsigned char>(data[tag + 7]) & 1))
        return {};
    // Writes 7F FF FF FF: 2147483647 frames, the largest count that stays positive as a signed
    // 32-bit number.
    for (int i = 0; i < 4; ++i)
        data[tag + 8 + i] = static_cast<char>(i == 0 ? 0x7F : 0xFF);
    return data;
}

struct THostileHeader {
    const char* name;
    QByteArray (*content)();

    friend void PrintTo(const THostileHeader& ACase, std::ostream* AOut) { *AOut << ACase.name; }
};

class HostileHeaders : public HostileFiles, public testing::WithParamInterface<THostileHeader> {};

} // namespace

TEST_P(HostileHeaders, AreNotPlayable)
{
    const QByteArray content = GetParam().content();
    ASSERT_FALSE(content.isEmpty());
    const QString path = TempPath(QString::fromLatin1(GetParam().name));
    ASSERT_TRUE(WriteBytes(path, content));
    // The return value of Play is ignored; only the status after the opens settle is checked.
    FPlayer.Play(path);
    ASSERT_TRUE(WaitForOpens());
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psErrFile);
    EXPECT_EQ(AudioEngineTesting::ChannelCount(), 0);
    EXPECT_EQ(AudioEngineTesting::OpenFileCount(), 0);
    // At most 64 KiB of refill scratch shows that no buffer was sized by the rate or channel count
    // the header claims.
    EXPECT_LE(AudioEngineTesting::RefillScratchBytes(), 64u * 1024);
}

// Rates just above and far above the 768000 that the next test plays, a zero rate, and 65 or 1000
// channels; 65 × 2 × 32 bytes are 32 frames of 16-bit samples.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileHeaders,
    testing::Values(THostileHeader{"rate_2000000000.wav", [] { return WavWithHeader(2, 2000000000u, 16, 4096); }},
                    THostileHeader{"rate_768001.wav", [] { return WavWithHeader(2, 768001u, 16, 4096); }},
                    THostileHeader{"rate_0.wav", [] { return WavWithHeader(2, 0u, 16, 4096); }},
                    THostileHeader{"channels_65.wav", [] { return WavWithHeader(65, 44100u, 16, 65 * 2 * 32); }},
                    THostileHeader{"channels_1000.wav", [] { return WavWithHeader(1000, 44100u, 16, 4000); }},
                    THostileHeader{"endless_length.mp3", Mp3ClaimingEndlessLength}),
    [](const testing::TestParamInfo<THostileHeader>& AInfo) {
        // googletest names allow only letters, digits and underscores, so each dot becomes an
        // underscore.
        return QString::fromLatin1(AInfo.param.name).replace('.', '_').toStdString();
    });

TEST_F(HostileFiles, TheHighestRatePlaysAndItsScratchMemoryShrinksBackAfterwards)
{
    const QString path = TempPath("rate_768000.wav");
    // 614400 bytes: at 768000 Hz with 16 bits and two channels a second takes 3072000 bytes, so
    // the file lasts 0.2 s.
    ASSERT_TRUE(WriteBytes(path, WavWithHeader(2, 768000u, 16, 768000 / 5 * 4)));
    ASSERT_TRUE(FPlayer.Play(path));
    FEngine.RenderSeconds(0.05);
    // One buffer of a tenth of a second at that rate, and no more.
    EXPECT_LE(AudioEngineTesting::RefillScratchBytes(), 768000u / 10 * 2 * sizeof(float));
    // Half a second more outlasts the 0.2 s file, so it has ended; the scratch must then fall to
    // 38400 bytes, a tenth of a second of stereo float at 48000 Hz.
    FEngine.RenderSeconds(0.5);
    EXPECT_DOUBLE_EQ(FPlayer.MainProgress(), 100);
    EXPECT_LE(AudioEngineTesting::RefillScratchBytes(), 48000u / 10 * 2 * sizeof(float));
}

namespace {

QByteArray Head(const QByteArray& AData, qsizetype ABytes)
{
    // QByteArray::left returns the whole array when ABytes exceeds its size.
    return AData.left(ABytes);
}

QByteArray ValidWav()
{
    const QString path = TempPath("valid_source.wav");
    return WriteSine(path, TFileKind::fkWav16, 0.5) ? FileBytes(path) : QByteArray();
}

QByteArray ValidMp3()
{
    const QString path = TempPath("valid_source.mp3");
    return WriteSine(path, TFileKind::fkMp3, 0.5) ? FileBytes(path) : QByteArray();
}

QByteArray ValidModule()
{
    const QString path = TempPath("valid_source.mod");
    return WriteTrackerModule(path) ? FileBytes(path) : QByteArray();
}

QByteArray WithMagic(const QByteArray& AMagic, int ASize, std::uint32_t ASeed)
{
    QByteArray data = RandomBytes(ASize, ASeed);
    // Random data with a format's magic bytes at its start, so a reader takes it for that format
    // before it reaches garbage.
    data.replace(0, AMagic.size(), AMagic);
    return data;
}

// A WAV with one header field replaced by its largest value.
QByteArray WavWithField(int AOffset, int ABytes)
{
    QByteArray data = WavWithHeader(2, 44100u, 16, 4096);
    for (int i = 0; i < ABytes; ++i)
        data[AOffset + i] = static_cast<char>(0xFF);
    return data;
}

struct TCorpusFile {
    std::string name;
    std::function<QByteArray()> content; // none: a directory of that name

    friend void PrintTo(const TCorpusFile& ACase, std::ostream* AOut) { *AOut << ACase.name; }
};

class MalformedCorpus : public HostileFiles, public testing::WithParamInterface<TCorpusFile> {};

// Eleven extensions times three give 33 files; with the 27 listed after them, there are 60 cases.
std::vector<TCorpusFile> Corpus()
{
    std::vector<TCorpusFile> files;
    const char* extensions[] = {"wav", "mp3", "mp2", "ogg", "flac", "aiff", "mod", "xm", "s3m", "it", "txt"};
    std::uint32_t seed = 100;
    for (const char* extension : extensions) {
        const std::string name = extension;
        // s = seed++ captures the current seed and then advances it, so the extensions get the
        // seeds 100 to 110.
        files.push_back({"random." + name, [s = seed++] { return RandomBytes(20000, s); }});
        files.push_back({"empty." + name, [] { return QByteArray(); }});
        files.push_back({"one_byte." + name, [] { return QByteArray(1, 'R'); }});
    }
    // This list holds real magic over random data, valid files cut short, WAVs with one header
    // field at its largest, valid files under another format's extension, and a directory. The ID3
    // literal passes its length because it holds zero bytes. "M.K." goes at 1080, where
    // WriteTrackerModule puts it (20 + 31 × 30 + 2 + 128). A 600-byte module ends inside the
    // sample headers; 2108 bytes keep the one pattern but no sample bytes.
    const std::vector<TCorpusFile> more{
        {"riff_random.wav", [] { return WithMagic("RIFF\xff\xff\xff\x7fWAVEfmt ", 20000, 1); }},
        {"id3_random.mp3", [] { return WithMagic(QByteArray("ID3\x04\x00\x00\x7f\x7f\x7f\x7f", 10), 20000, 2); }},
        {"ogg_random.ogg", [] { return WithMagic("OggS", 20000, 3); }},
        {"flac_random.flac", [] { return WithMagic("fLaC", 20000, 4); }},
        {"xm_random.xm", [] { return WithMagic("Extended Module: ", 20000, 5); }},
        {"it_random.it", [] { return WithMagic("IMPM", 20000, 6); }},
        {"mk_random.mod", [] { QByteArray d = RandomBytes(4000, 7); d.replace(1080, 4, "M.K."); return d; }},
        {"wav_cut_in_header.wav", [] { return Head(ValidWav(), 20); }},
        {"wav_header_only.wav", [] { return Head(ValidWav(), 44); }},
        {"wav_one_sample.wav", [] { return Head(ValidWav(), 46); }},
        {"wav_half.wav", [] { const QByteArray d = ValidWav(); return Head(d, d.size() / 2); }},
        {"mp3_first_bytes.mp3", [] { return Head(ValidMp3(), 100); }},
        {"mp3_first_frames.mp3", [] { return Head(ValidMp3(), 1500); }},
        {"module_cut_in_header.mod", [] { return Head(ValidModule(), 600); }},
        {"module_without_samples.mod", [] { return Head(ValidModule(), 1084 + 1024); }},
        {"module_half_sample.mod", [] { const QByteArray d = ValidModule(); return Head(d, d.size() - 256); }},
        {"wav_data_size_huge.wav", [] { return WavWithField(40, 4); }},
        {"wav_riff_size_huge.wav", [] { return WavWithField(4, 4); }},
        {"wav_fmt_size_huge.wav", [] { return WavWithField(16, 4); }},
        {"wav_bits_huge.wav", [] { return WavWithField(34, 2); }},
        {"wav_block_align_huge.wav", [] { return WavWithField(32, 2); }},
        {"wav_byte_rate_huge.wav", [] { return WavWithField(28, 4); }},
        {"wav_bits_zero.wav", [] { QByteArray d = WavWithHeader(2, 44100u, 16, 4096); d[34] = d[35] = 0; return d; }},
        {"mp3_named_mod.mod", ValidMp3},
        {"module_named_wav.wav", ValidModule},
        {"wav_named_xm.xm", ValidWav},
        {"folder.mp3", {}},
    };
    files.insert(files.end(), more.begin(), more.end());
    return files;
}

} // namespace

TEST_P(MalformedCorpus, PlaysCleanlyOrAnswersErrFile)
{
    const QString path = TempPath(QString::fromStdString(GetParam().name));
    if (GetParam().content) {
        ASSERT_TRUE(WriteBytes(path, GetParam().content()));
    } else {
        ASSERT_TRUE(QDir().mkpath(path));
    }
    const bool takenOn = FPlayer.Play(path);
    ASSERT_TRUE(WaitForOpens());
    if (!takenOn || FPlayer.MainPlayerStatus() == TPlayerStatus::psErrFile) {
        // For the directory, only the absence of channels is required, not the status.
        if (GetParam().content) {
            EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psErrFile);
        }
        EXPECT_EQ(AudioEngineTesting::ChannelCount(), 0);
    } else {
        // Played: it ends, within what the file could hold, and lets go of its file.
        for (int second = 0; second < 10 && AudioEngine::ChannelIsSounding(FPlayer.MainStream()); ++second)
            FEngine.RenderSeconds(1.0);
        // The branch above renders at most ten seconds, one at a time, stopping once the channel
        // falls silent; a file that still sounds after that fails here.
        EXPECT_FALSE(AudioEngine::ChannelIsSounding(FPlayer.MainStream()));
        EXPECT_DOUBLE_EQ(FPlayer.MainProgress(), 100);
    }
    // In either outcome no file stays open, and the scratch stays within 64 KiB.
    EXPECT_EQ(AudioEngineTesting::OpenFileCount(), 0);
    EXPECT_LE(AudioEngineTesting::RefillScratchBytes(), 64u * 1024);
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedCorpus, testing::ValuesIn(Corpus()),
                         [](const testing::TestParamInfo<TCorpusFile>& AInfo) {
                             return QString::fromStdString(AInfo.param.name).replace('.', '_').toStdString();
                         });
