#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// Sound files written on the spot and the engine on OpenAL's loopback device, for every test that
// needs to hear what the program plays.
class TSoundcards;

namespace AudioTestSupport {

constexpr int kRate = 44100;
// The device number the loopback engine stands in for.
constexpr std::uint32_t kLoopbackDevice = 1;

enum class TFileKind { fkWav16, fkWavFloat, fkMp3, fkFlac, fkOgg };

// A path in the running test's temporary folder.
QString TempPath(const QString& AName);

// A sine of AFrequency Hz with peak AAmplitude on every channel. False when the file cannot be written.
bool WriteSine(const QString& APath, TFileKind AKind, double ASeconds, int AChannels = 2, double AAmplitude = 0.5,
               double AFrequency = 440, int ASampleRate = kRate);
// A variable-bitrate MP3 (quiet sine, then loud noise, half the time each) without the tag frame that
// announces its length, as old encoders wrote them: its length shows only when it is read through.
bool WriteUntaggedVbrMp3(const QString& APath, double ASeconds);
// An untagged MP3 of a quiet tone lasting AMinutes: reading it through to learn its length takes long.
bool WriteLongUntaggedMp3(const QString& APath, int AMinutes);
// A constant level on every channel (a float WAV): what it sounds at can be read back exactly.
bool WriteLevel(const QString& APath, double ASeconds, int AChannels, float ALevel, int ASampleRate = kRate);
// A constant level per channel (a float WAV), ALevels.size() channels. AWavexChannelMask 0 writes a
// plain WAV, which states no positions; otherwise a WAVEX stating the positions of that mask.
bool WriteChannelLevels(const QString& APath, double ASeconds, const std::vector<float>& ALevels,
                        std::uint32_t AWavexChannelMask = 0);
// A stereo float WAV rising steadily from near 0 to 1: a piece heard twice shows as a fall.
bool WriteRamp(const QString& APath, double ASeconds);
// The bytes of a PCM WAV whose header states what is given, followed by ADataBytes of a quiet tone.
QByteArray WavWithHeader(int AChannels, std::uint32_t ASampleRate, int ABitsPerSample, int ADataBytes);
// A small four-channel tracker module (ProTracker "M.K.") playing a square wave for 1.28 seconds.
bool WriteTrackerModule(const QString& APath);
bool WriteBytes(const QString& APath, const QByteArray& AData);
QByteArray RandomBytes(int ACount, std::uint32_t ASeed);

// Interleaved stereo samples as the loopback device renders them; frames counted from 0.
float Peak(const std::vector<float>& ASamples, int AFromFrame = 0, int AToFrame = -1);
double Rms(const std::vector<float>& ASamples, int AFromFrame = 0, int AToFrame = -1);
int Frames(const std::vector<float>& ASamples);

// Waits (bounded) until every file a play asked for is open or found unplayable, with its length:
// what a play answers only later, once its file has been read.
bool WaitForOpens();

// The device list the program sees as one loopback output that is the system's standard device,
// loaded; callers hand it to Soundcards for as long as it lives.
std::unique_ptr<TSoundcards> LoopbackSoundcards();

// Puts the engine on the loopback device for its lifetime, then frees the engine and restores
// every test-facing setting.
class TLoopbackEngine {
public:
    TLoopbackEngine();
    ~TLoopbackEngine();
    TLoopbackEngine(const TLoopbackEngine&) = delete;
    TLoopbackEngine& operator=(const TLoopbackEngine&) = delete;

    std::vector<float> Render(int AFrames);
    std::vector<float> RenderSeconds(double ASeconds);
};

} // namespace AudioTestSupport
