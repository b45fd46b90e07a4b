#pragma once

#include "audio/AudioDecoder.h"
#include "audio/OutputDevice.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// One channel of the engine: a file, how far it has sounded and how long it is. Only while it
// sounds does it hold its decoder (the open file), an OpenAL source and a few small buffers.
class TEngineChannel {
public:
    enum class TKind { ckStream, ckMusic };
    enum class TState { csReady, csSounding, csStopped, csFinished };

    // Four buffers of at least a tenth of a second each: far more than the refill thread's period.
    static constexpr int kMinBufferFrames = 4096;
    // A tenth of a second at the highest rate a file may have.
    static constexpr int kMaxBufferFrames = DecoderLimits::kMaxSampleRate / 10;
    static constexpr int kBufferCount = 4;
    static constexpr std::int64_t kBytesPerFrame = 2 * sizeof(float);

    TEngineChannel(std::uint32_t ADevice, TKind AKind, QString APath, bool APrescan,
                   std::unique_ptr<TAudioDecoder> ADecoder);
    ~TEngineChannel();

    std::uint32_t Device() const { return FDevice; }
    TState State() const { return FState; }
    bool IsSounding() const { return FState == TState::csSounding; }
    bool HoldsFile() const { return FDecoder != nullptr; }
    bool HoldsSource() const { return FSource != 0; }

    // The source comes from the channel's device; without one the channel cannot start.
    void AttachSource(ALuint ASource) { FSource = ASource; }

    void SetVolume(TOutputDevice& ADevice, float AVolume);
    // Whether a start has to open the file again (it was played or stopped before).
    bool NeedsReopen() const;
    // Opens the channel's file anew; it touches nothing of the channel, so it runs outside the
    // engine's lock on copies of the channel's kind, path and pre-scan wish.
    static std::unique_ptr<TAudioDecoder> OpenFile(TKind AKind, const QString& APath, bool APrescan);
    TKind Kind() const { return FKind; }
    const QString& Path() const { return FPath; }
    bool Prescan() const { return FPrescan; }

    // From the beginning; AReopened is the file opened anew when NeedsReopen() said so.
    bool Start(TOutputDevice& ADevice, std::unique_ptr<TAudioDecoder> AReopened = nullptr);
    void Stop(TOutputDevice& ADevice);
    // Moves played buffers out, decodes into them, restarts after an underrun, and lets go of the
    // source when the sound has ended. AScratch holds one buffer of stereo frames. ABetweenLooks,
    // for tests, runs between the step's two looks at the source, where a real mixer may move on.
    void Service(TOutputDevice& ADevice, std::vector<float>& AScratch,
                 const std::function<void()>& ABetweenLooks = {});

    int BufferedFrames() const;
    int BufferFrames() const { return FBufferFrames; }
    std::int64_t LengthFrames() const;
    std::int64_t PositionFrames(TOutputDevice* ADevice) const;

private:
    void DropBuffers(TOutputDevice& ADevice);
    // Takes the ACount oldest queued buffers back as played.
    void UnqueuePlayed(std::size_t ACount);
    void Release(TOutputDevice& ADevice);

    std::uint32_t FDevice;
    TKind FKind;
    QString FPath;
    bool FPrescan;
    std::unique_ptr<TAudioDecoder> FDecoder;
    TState FState = TState::csReady;
    float FVolume = 1.0f;
    int FSampleRate = 0;
    int FBufferFrames = kMinBufferFrames;
    ALuint FSource = 0;
    std::vector<ALuint> FFreeBuffers;
    std::vector<std::pair<ALuint, int>> FQueued; // buffer and its frames, oldest first
    std::int64_t FAnnouncedFrames = 0;
    std::int64_t FDecodedFrames = 0;
    std::int64_t FDequeuedFrames = 0; // frames of buffers already played and taken back
    std::int64_t FStoppedPosition = 0;
    bool FEndOfData = false;
};
