/*
 * Builds the sound files the audio tests play, either through libsndfile or as raw bytes, and
 * measures what the loopback device renders. The file writers are independent of each other and
 * answer false when a write fails. Peak and Rms read interleaved stereo through the shared Range
 * clamp. TLoopbackEngine frees any running engine before switching to loopback; when it ends, it
 * frees the engine again and resets the test settings, including the device list that
 * LoopbackSoundcards installs.
 */
#include "AudioTestSupport.h"

#include "TestEnvironment.h"
#include "UntaggedMp3.h"
#include "WavBytes.h"
#include "audio/AudioEngine.h"
#include "AudioEngineTesting.h"
#include "audio/LxSoundcards.h"

#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace AudioTestSupport {

namespace {

int FormatOf(TFileKind AKind)
{
    switch (AKind) {
    case TFileKind::fkWav16:
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case TFileKind::fkWavFloat:
        return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    case TFileKind::fkMp3:
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    case TFileKind::fkFlac:
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case TFileKind::fkOgg:
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    }
    return 0;
}

// ASample is called with the absolute frame number, and its value goes to every channel of that
// frame. Frames are written 4096 at a time into one reused buffer, so 10000 frames go as 4096,
// 4096 and 1808. A short write ends the loop, but the file is still closed; the result is false if
// the open, any write or the close failed.
template <typename TSample>
bool WriteFrames(const QString& APath, int AFormat, int AChannels, int ASampleRate, std::int64_t AFrames,
                 TSample ASample)
{
    SF_INFO info{};
    info.samplerate = ASampleRate;
    info.channels = AChannels;
    info.format = AFormat;
    SNDFILE* file = sf_open(QFile::encodeName(APath).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    constexpr std::int64_t kPiece = 4096;
    std::vector<float> piece(static_cast<std::size_t>(kPiece * AChannels));
    bool ok = true;
    for (std::int64_t done = 0; done < AFrames && ok;) {
        const std::int64_t count = std::min(kPiece, AFrames - done);
        for (std::int64_t frame = 0; frame < count; ++frame)
            for (int channel = 0; channel < AChannels; ++channel)
                piece[static_cast<std::size_t>(frame * AChannels + channel)] = ASample(done + frame);
        ok = sf_writef_float(file, piece.data(), count) == count;
        done += count;
    }
    return sf_close(file) == 0 && ok;
}

// A negative AToFrame means the end, and the start never passes the end: with 100 frames, the
// range 150 to -1 becomes the empty range 100 to 100.
std::pair<int, int> Range(const std::vector<float>& ASamples, int AFromFrame, int AToFrame)
{
    const int frames = Frames(ASamples);
    const int to = AToFrame < 0 ? frames : std::min(AToFrame, frames);
    return {std::clamp(AFromFrame, 0, to), to};
}

// Writes AValue as a big-endian 16-bit word, the byte order of the module fields below.
void PutWord(QByteArray& AData, int AOffset, int AValue)
{
    AData[AOffset] = static_cast<char>((AValue >> 8) & 0xFF);
    AData[AOffset + 1] = static_cast<char>(AValue & 0xFF);
}

} // namespace

QString TempPath(const QString& AName)
{
    return TestEnvironment::TempRoot() + QLatin1Char('/') + AName;
}

bool WriteSine(const QString& APath, TFileKind AKind, double ASeconds, int AChannels, double AAmplitude,
               double AFrequency, int ASampleRate)
{
    // Rounded, so 0.5 s at 44100 Hz gives 22050 frames.
    const auto frames = static_cast<std::int64_t>(std::llround(ASeconds * ASampleRate));
    return WriteFrames(APath, FormatOf(AKind), AChannels, ASampleRate, frames, [&](std::int64_t AFrame) {
        return static_cast<float>(AAmplitude * std::sin(2 * M_PI * AFrequency * static_cast<double>(AFrame) / ASampleRate));
    });
}

bool WriteUntaggedVbrMp3(const QString& APath, double ASeconds)
{
    std::mt19937 noise(7);
    std::uniform_real_distribution<float> loud(-0.5f, 0.5f);
    // Truncated rather than rounded. The fixed seed 7 above makes the noise, and so the file, the
    // same on every run. The first half is a 0.05 tone at 440 Hz and the rest is uniform noise
    // between -0.5 and 0.5.
    const auto frames = static_cast<std::int64_t>(ASeconds * kRate);
    return WriteUntaggedMp3(
        APath, frames,
        [&](std::int64_t AFrame) {
            return AFrame < frames / 2
                ? 0.05f * static_cast<float>(std::sin(2 * M_PI * 440 * static_cast<double>(AFrame) / kRate))
                : loud(noise);
        },
        1);
}

bool WriteLongUntaggedMp3(const QString& APath, int AMinutes)
{
    // Ten seconds of a quiet tone, encoded once and repeated.
    constexpr int kPieceSeconds = 10;
    // The piece count is whole minutes in ten-second units: 3 minutes give 18 pieces, and 0 gives
    // 0.
    return WriteUntaggedMp3(
        APath, static_cast<std::int64_t>(kPieceSeconds) * kRate,
        [](std::int64_t AFrame) {
            return 0.05f * static_cast<float>(std::sin(2 * M_PI * 440 * static_cast<double>(AFrame) / kRate));
        },
        AMinutes * 60 / kPieceSeconds);
}

bool WriteLevel(const QString& APath, double ASeconds, int AChannels, float ALevel, int ASampleRate)
{
    const auto frames = static_cast<std::int64_t>(std::llround(ASeconds * ASampleRate));
    return WriteFrames(APath, SF_FORMAT_WAV | SF_FORMAT_FLOAT, AChannels, ASampleRate, frames,
                       [&](std::int64_t) { return ALevel; });
}

bool WriteChannelLevels(const QString& APath, double ASeconds, const std::vector<float>& ALevels,
                        std::uint32_t AWavexChannelMask)
{
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = static_cast<int>(ALevels.size());
    // Plain WAV holds no channel positions; WAVEX does, in its channel mask.
    info.format = (AWavexChannelMask == 0 ? SF_FORMAT_WAV : SF_FORMAT_WAVEX) | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(QFile::encodeName(APath).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    const auto frames = static_cast<std::int64_t>(std::llround(ASeconds * kRate));
    std::vector<float> frame(ALevels);
    bool ok = true;
    for (std::int64_t i = 0; i < frames && ok; ++i)
        ok = sf_writef_float(file, frame.data(), 1) == 1;
    ok = sf_close(file) == 0 && ok;
    if (!ok || AWavexChannelMask == 0)
        return ok;
    // libsndfile writes the common mask for the count; the mask sits 40 bytes into the file.
    QFile patch(APath);
    // Offset 40 holds the mask field of the extensible fmt chunk when that chunk directly follows
    // the 12-byte RIFF header: 8 bytes of chunk id and size, then 20 bytes of format fields before
    // the mask. The mask is written lowest byte first.
    if (!patch.open(QIODevice::ReadWrite) || !patch.seek(40))
        return false;
    QByteArray mask(4, '\0');
    for (int b = 0; b < 4; ++b)
        mask[b] = static_cast<char>((AWavexChannelMask >> (8 * b)) & 0xFF);
    return patch.write(mask) == 4;
}

bool WriteRamp(const QString& APath, double ASeconds)
{
    const auto frames = static_cast<std::int64_t>(std::llround(ASeconds * kRate));
    return WriteFrames(APath, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, kRate, frames, [frames](std::int64_t AFrame) {
        // (AFrame + 1) / frames runs from 1/frames up to exactly 1 on the last frame. With no
        // frames the function is never called, so nothing is divided by zero.
        return static_cast<float>(static_cast<double>(AFrame + 1) / static_cast<double>(frames));
    });
}

QByteArray WavWithHeader(int AChannels, std::uint32_t ASampleRate, int ABitsPerSample, int ADataBytes)
{
    // WavHeader is given the PCM format code 1 and the stated data size, and exactly that many
    // bytes are then appended.
    QByteArray data = WavHeader(1, AChannels, ASampleRate, ABitsPerSample, static_cast<std::uint32_t>(ADataBytes));
    for (int i = 0; i < ADataBytes; ++i)
        data.append(static_cast<char>((i / 8) % 2 ? 16 : -16));
    return data;
}

bool WriteTrackerModule(const QString& APath)
{
    constexpr int kSampleWords = 256;
    // A 20-byte title, 31 sample headers of 30 bytes, song length and restart bytes, a 128-entry
    // order table, the tag, one 1024-byte pattern and 512 sample bytes: 2620 bytes, all zero
    // unless set below.
    QByteArray data(20 + 31 * 30 + 2 + 128 + 4 + 1024 + kSampleWords * 2, '\0');
    data.replace(0, 6, "tktest");
    // Sample 1: 512 bytes, volume 64, looping over all of it.
    const int sample = 20;
    data.replace(sample, 6, "square");
    // Sample length and loop length are counted in 16-bit words; offset 25 is the volume.
    PutWord(data, sample + 22, kSampleWords);
    data[sample + 25] = 64;
    PutWord(data, sample + 26, 0);
    PutWord(data, sample + 28, kSampleWords);
    const int song = 20 + 31 * 30;
    data[song] = 1;                // one position
    data[song + 1] = 127;
    data.replace(song + 2 + 128, 4, "M.K.");
    const int pattern = song + 2 + 128 + 4;
    // Row 0, channel 0: sample 1 at period 428 (C-3); channel 1: speed 1, so 64 rows last 1.28 s.
    data[pattern] = static_cast<char>((1 & 0xF0) | (428 >> 8));
    data[pattern + 1] = static_cast<char>(428 & 0xFF);
    data[pattern + 2] = static_cast<char>((1 & 0x0F) << 4);
    data[pattern + 4 + 2] = 0x0F;
    data[pattern + 4 + 3] = 0x01;
    const int samples = pattern + 1024;
    for (int i = 0; i < kSampleWords * 2; ++i)
        data[samples + i] = static_cast<char>((i / 16) % 2 ? 100 : -100);
    return WriteBytes(APath, data);
}

bool WriteBytes(const QString& APath, const QByteArray& AData)
{
    QFile file(APath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(AData) == AData.size();
}

// The same seed always gives the same bytes; each byte is the low eight bits of one generator
// output.
QByteArray RandomBytes(int ACount, std::uint32_t ASeed)
{
    std::mt19937 generator(ASeed);
    QByteArray data(ACount, '\0');
    for (char& byte : data)
        byte = static_cast<char>(generator() & 0xFF);
    return data;
}

int Frames(const std::vector<float>& ASamples)
{
    return static_cast<int>(ASamples.size() / 2);
}

float Peak(const std::vector<float>& ASamples, int AFromFrame, int AToFrame)
{
    const auto [from, to] = Range(ASamples, AFromFrame, AToFrame);
    float peak = 0;
    for (int i = from * 2; i < to * 2; ++i)
        peak = std::max(peak, std::fabs(ASamples[static_cast<std::size_t>(i)]));
    return peak;
}

double Rms(const std::vector<float>& ASamples, int AFromFrame, int AToFrame)
{
    const auto [from, to] = Range(ASamples, AFromFrame, AToFrame);
    if (to <= from)
        return 0;
    double sum = 0;
    for (int i = from * 2; i < to * 2; ++i)
        sum += static_cast<double>(ASamples[static_cast<std::size_t>(i)]) * ASamples[static_cast<std::size_t>(i)];
    return std::sqrt(sum / ((to - from) * 2));
}

TLoopbackEngine::TLoopbackEngine()
{
    // Freed first, so the loopback choice applies to a fresh engine rather than to one already
    // running.
    AudioEngine::Free();
    AudioEngineTesting::UseLoopback(kLoopbackDevice);
}

TLoopbackEngine::~TLoopbackEngine()
{
    AudioEngine::Free();
    AudioEngineTesting::SetOpenGate(AudioEngineTesting::TOpenGate::ogFile, false);
    AudioEngineTesting::SetOpenGate(AudioEngineTesting::TOpenGate::ogLength, false);
    AudioEngineTesting::SetSourcePoolSize(0);
    AudioEngineTesting::SetDeviceListSource({});
    AudioEngineTesting::SetUnavailable(false);
}

std::vector<float> TLoopbackEngine::Render(int AFrames)
{
    return AudioEngineTesting::Render(kLoopbackDevice, AFrames);
}

std::vector<float> TLoopbackEngine::RenderSeconds(double ASeconds)
{
    return Render(static_cast<int>(std::lround(ASeconds * kRate)));
}

bool WaitForOpens()
{
    return AudioEngineTesting::WaitForOpens();
}

std::unique_ptr<TSoundcards> LoopbackSoundcards()
{
    // Installed before the soundcards are loaded, so the list they load is this single entry;
    // TLoopbackEngine's destructor removes it again.
    AudioEngineTesting::SetDeviceListSource([] {
        return std::vector<TDeviceInfo>{
            TDeviceInfo{QStringLiteral("Loopback"), QString(), AudioEngine::kDeviceEnabled | AudioEngine::kDeviceDefault}};
    });
    auto soundcards = std::make_unique<TSoundcards>(0, false);
    soundcards->LoadSoundcards(false);
    return soundcards;
}

} // namespace AudioTestSupport
