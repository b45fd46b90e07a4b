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
// A channel made before its file is open waits in csOpening, holding its source, until an opener
// thread hands the file over (Opened) or finds it unplayable (OpenFailed).
class TEngineChannel {
public:
    enum class TKind { ckStream, ckMusic };
    enum class TState { csOpening, csReady, csSounding, csStopped, csFinished, csFailed };

    // Four buffers of at least a tenth of a second each: far more than the refill thread's period.
    static constexpr int kMinBufferFrames = 4096;
    // A tenth of a second at the highest rate a file may have.
    static constexpr int kMaxBufferFrames = DecoderLimits::kMaxSampleRate / 10;
    static constexpr int kBufferCount = 4;
    static constexpr std::int64_t kBytesPerFrame = 2 * sizeof(float);

    TEngineChannel(std::uint32_t ADevice, TKind AKind, QString APath, bool APrescan,
                   std::unique_ptr<TAudioDecoder> ADecoder);
    // A channel whose file is still to be opened; ATicket tells this opening from any other.
    TEngineChannel(std::uint32_t ADevice, QString APath, bool APrescan, std::uint64_t ATicket);
    ~TEngineChannel();

    bool IsOpening() const { return FState == TState::csOpening; }
    std::uint64_t Ticket() const { return FTicket; }
    // Whether the channel starts as soon as its file is open (asked for while it was opening).
    bool PlayWhenOpen() const { return FPlayWhenOpen; }
    void SetPlayWhenOpen() { FPlayWhenOpen = true; }
    // AKind: what the file turned out to be. When the decoder's length follows, the channel's length
    // reads 0 (unknown) until SetExactLength.
    void Opened(TKind AKind, std::unique_ptr<TAudioDecoder> ADecoder);
    void OpenFailed(TOutputDevice& ADevice);
    // The length learnt after the start; AFrames below 1: it could not be learnt, the estimate stays.
    void SetExactLength(std::int64_t AFrames);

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
    // For a channel made before its file: the file as a stream, else as tracker music; the exact
    // length of a file that lacks it is left for later (the decoder's LengthFollows). Null when the
    // file is neither.
    static std::unique_ptr<TAudioDecoder> OpenAnyFile(const QString& APath, bool APrescan, TKind& AKind);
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
    std::uint64_t FTicket = 0;
    bool FPlayWhenOpen = false;
    bool FLengthFollows = false; // the length is unknown until SetExactLength
};
