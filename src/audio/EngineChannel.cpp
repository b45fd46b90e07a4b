/*
 * Streams one decoded file into an OpenAL source through a small set of buffers. A channel is
 * built either with a decoder in hand or, for a background open, in csOpening with a ticket; it
 * gets its decoder later through Opened, or is marked failed through OpenFailed. Start generates
 * kBufferCount buffers, fills them in one Service pass and plays the source. Each later Service
 * call unqueues what has played, refills the freed buffers from the decoder and restarts a source
 * that ran dry; at end of data, once the queue is empty, Release gives back buffers, source and
 * decoder together and the channel is finished. Every OpenAL call comes after MakeCurrent on the
 * channel's device.
 */
#include "audio/EngineChannel.h"

#include <AL/alext.h>

#include <algorithm>

// ADecoder must not be null, because the body dereferences it.
TEngineChannel::TEngineChannel(std::uint32_t ADevice, TKind AKind, QString APath, bool APrescan,
                               std::unique_ptr<TAudioDecoder> ADecoder)
    : FDevice(ADevice)
    , FKind(AKind)
    , FPath(std::move(APath))
    , FPrescan(APrescan)
    , FDecoder(std::move(ADecoder))
{
    FSampleRate = FDecoder->SampleRate();
    // A negative announced length, which stands for an unknown one, is clamped to 0.
    FAnnouncedFrames = std::max<std::int64_t>(0, FDecoder->AnnouncedFrames());
}

// An opening channel has no decoder yet and is taken for a stream until Opened sets its real kind.
TEngineChannel::TEngineChannel(std::uint32_t ADevice, QString APath, bool APrescan, std::uint64_t ATicket)
    : FDevice(ADevice)
    , FKind(TKind::ckStream)
    , FPath(std::move(APath))
    , FPrescan(APrescan)
    , FState(TState::csOpening)
    , FTicket(ATicket)
{
}

TEngineChannel::~TEngineChannel() = default;

std::unique_ptr<TAudioDecoder> TEngineChannel::OpenFile(TKind AKind, const QString& APath, bool APrescan)
{
    // The kind alone picks the decoder; nothing else is tried if that one fails.
    return AKind == TKind::ckStream ? OpenSoundFile(APath, APrescan) : OpenTrackerMusic(APath);
}

std::unique_ptr<TAudioDecoder> TEngineChannel::OpenAnyFile(const QString& APath, bool APrescan, TKind& AKind)
{
    // The sound-file decoder is tried first, with its length scan deferred (lsLater), so the file
    // can start before a pre-scan ends. AKind is set before each attempt, so it always names the
    // kind that was tried last; when both attempts fail it reads ckMusic and the result is null.
    AKind = TKind::ckStream;
    if (auto decoder = OpenSoundFile(APath, APrescan, TLengthScan::lsLater))
        return decoder;
    AKind = TKind::ckMusic;
    return OpenTrackerMusic(APath);
}

void TEngineChannel::Opened(TKind AKind, std::unique_ptr<TAudioDecoder> ADecoder)
{
    FKind = AKind;
    FDecoder = std::move(ADecoder);
    FSampleRate = FDecoder->SampleRate();
    FAnnouncedFrames = std::max<std::int64_t>(0, FDecoder->AnnouncedFrames());
    // While the length follows, LengthFrames reads 0 until SetExactLength is called.
    FLengthFollows = FDecoder->LengthFollows();
    FState = TState::csReady;
}

void TEngineChannel::OpenFailed(TOutputDevice& ADevice)
{
    // The source goes back to the device's pool before the channel is marked failed.
    Release(ADevice);
    FState = TState::csFailed;
}

void TEngineChannel::SetExactLength(std::int64_t AFrames)
{
    // Either way the length no longer follows; a count of zero or below keeps the announced
    // length.
    FLengthFollows = false;
    if (AFrames > 0)
        FAnnouncedFrames = AFrames;
}

bool TEngineChannel::NeedsReopen() const
{
    // Only a fresh decoder can be reused: the state is ready, a decoder is present and nothing has
    // been decoded yet. A channel that has played 500 frames, or one that is stopped, finished or
    // still opening, needs the file opened again.
    return !(FState == TState::csReady && FDecoder && FDecodedFrames == 0);
}

void TEngineChannel::SetVolume(TOutputDevice& ADevice, float AVolume)
{
    FVolume = AVolume;
    if (FSource != 0) {
        ADevice.MakeCurrent();
        alSourcef(FSource, AL_GAIN, FVolume);
    }
}

bool TEngineChannel::Start(TOutputDevice& ADevice, std::unique_ptr<TAudioDecoder> AReopened)
{
    if (NeedsReopen()) {
        // A restart reads the file from its beginning again.
        DropBuffers(ADevice);
        // When AReopened is null, the check below releases the source and Start answers false.
        FDecoder = std::move(AReopened);
        if (FDecoder) {
            FSampleRate = FDecoder->SampleRate();
            FAnnouncedFrames = std::max<std::int64_t>(0, FDecoder->AnnouncedFrames());
        }
    }
    if (!FDecoder || FSource == 0) {
        Release(ADevice);
        return false;
    }
    FDecodedFrames = 0;
    FDequeuedFrames = 0;
    FStoppedPosition = 0;
    FEndOfData = false;

    // Each buffer holds about a tenth of a second: at 44100 Hz that is 4410 frames, clamped to the
    // range kMinBufferFrames to kMaxBufferFrames.
    FBufferFrames = std::clamp(FSampleRate / 10, kMinBufferFrames, kMaxBufferFrames);

    ADevice.MakeCurrent();
    // Any earlier error is cleared first, so the check after alGenBuffers sees only that call's
    // error.
    alGetError();
    FFreeBuffers.resize(kBufferCount);
    alGenBuffers(kBufferCount, FFreeBuffers.data());
    if (alGetError() != AL_NO_ERROR) {
        FFreeBuffers.clear();
        Release(ADevice);
        FState = TState::csStopped;
        return false;
    }
    alSourcef(FSource, AL_GAIN, FVolume);
    // A local scratch is used here instead of the engine's shared one.
    std::vector<float> scratch;
    // The state has to be csSounding before Service is called, because Service does nothing in any
    // other state.
    FState = TState::csSounding;
    Service(ADevice, scratch);
    // Service can finish the channel at once: for an empty file the first Read gives 0, the queue
    // stays empty, and Release runs. Only a channel that is still sounding gets played.
    if (FState == TState::csSounding)
        alSourcePlay(FSource);
    return true;
}

void TEngineChannel::Stop(TOutputDevice& ADevice)
{
    // The position is read before Release, because PositionFrames needs the source that Release
    // gives back.
    if (FState == TState::csSounding)
        FStoppedPosition = PositionFrames(&ADevice);
    Release(ADevice);
    FPlayWhenOpen = false;
    // A channel stopped while its file opens stays silent: the file is closed unheard when it comes.
    if (FState != TState::csFinished && FState != TState::csFailed)
        FState = TState::csStopped;
}

void TEngineChannel::DropBuffers(TOutputDevice& ADevice)
{
    ADevice.MakeCurrent();
    if (FSource != 0) {
        alSourceStop(FSource);
        // Detaching the source from its queue frees the buffers, so they can be deleted below.
        alSourcei(FSource, AL_BUFFER, 0);
    }
    for (const auto& queued : FQueued)
        FFreeBuffers.push_back(queued.first);
    FQueued.clear();
    if (!FFreeBuffers.empty())
        alDeleteBuffers(static_cast<ALsizei>(FFreeBuffers.size()), FFreeBuffers.data());
    FFreeBuffers.clear();
    FFreeBuffers.shrink_to_fit();
    FQueued.shrink_to_fit();
}

void TEngineChannel::Release(TOutputDevice& ADevice)
{
    DropBuffers(ADevice);
    if (FSource != 0) {
        ADevice.ReleaseSource(FSource);
        FSource = 0;
    }
    // Resetting the decoder closes the file, which is why a stopped channel has to reopen it to
    // play again.
    FDecoder.reset();
}

// OpenAL unqueues the oldest buffer first, which is why the front of FQueued is the one removed.
// FDequeuedFrames adds up the frames that have left the queue, and PositionFrames builds on that
// sum.
void TEngineChannel::UnqueuePlayed(std::size_t ACount)
{
    while (ACount-- > 0 && !FQueued.empty()) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(FSource, 1, &buffer);
        FDequeuedFrames += FQueued.front().second;
        FQueued.erase(FQueued.begin());
        FFreeBuffers.push_back(buffer);
    }
}

void TEngineChannel::Service(TOutputDevice& ADevice, std::vector<float>& AScratch,
                             const std::function<void()>& ABetweenLooks)
{
    if (FState != TState::csSounding || FSource == 0)
        return;
    ADevice.MakeCurrent();

    ALint processed = 0;
    // The processed count is read before ABetweenLooks runs; the hook stands for a device mixer
    // that moves on between this look and the state check below.
    alGetSourcei(FSource, AL_BUFFERS_PROCESSED, &processed);
    if (ABetweenLooks)
        ABetweenLooks();
    // Only buffers that were counted are unqueued; one that ends after the count stays queued
    // until the next pass, or until the stopped case below.
    UnqueuePlayed(static_cast<std::size_t>(std::max(processed, 0)));
    // This is the number of buffers still queued from earlier passes, before any refill is added.
    const std::size_t queuedBefore = FQueued.size();

    AScratch.resize(static_cast<std::size_t>(FBufferFrames) * 2);
    while (!FEndOfData && !FFreeBuffers.empty()) {
        // A read of zero or fewer frames, or a missing decoder, ends the data.
        const std::int64_t frames = FDecoder ? FDecoder->Read(AScratch.data(), FBufferFrames) : 0;
        if (frames <= 0) {
            // The end: the file is closed at once, the queued buffers still sound.
            FEndOfData = true;
            FDecoder.reset();
            break;
        }
        const ALuint buffer = FFreeBuffers.back();
        FFreeBuffers.pop_back();
        alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, AScratch.data(),
                     static_cast<ALsizei>(frames * kBytesPerFrame), FSampleRate);
        alSourceQueueBuffers(FSource, 1, &buffer);
        FQueued.emplace_back(buffer, static_cast<int>(frames));
        FDecodedFrames += frames;
    }

    ALint state = AL_STOPPED;
    alGetSourcei(FSource, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        return;
    if (state == AL_STOPPED) {
        // A source stops only at the end of its queue: every buffer queued before this refill has
        // been played, also those that ended after they were counted above. Played again they
        // would repeat what was heard.
        UnqueuePlayed(queuedBefore);
    }
    if (FQueued.empty() && FEndOfData) {
        FStoppedPosition = FDecodedFrames;
        Release(ADevice);
        FState = TState::csFinished;
        return;
    }
    // Ran dry before the refill came: continue with what is queued now.
    if (state == AL_STOPPED)
        alSourcePlay(FSource);
}

int TEngineChannel::BufferedFrames() const
{
    int frames = 0;
    for (const auto& queued : FQueued)
        frames += queued.second;
    return frames;
}

std::int64_t TEngineChannel::LengthFrames() const
{
    // Once the data has ended, the decoded count is the exact length.
    if (FEndOfData)
        return FDecodedFrames;
    if (FLengthFollows)
        return 0;
    // An announced length can be short for a damaged file: the channel is not over before its end.
    return std::max(FAnnouncedFrames, FDecodedFrames + 1);
}

std::int64_t TEngineChannel::PositionFrames(TOutputDevice* ADevice) const
{
    if (FState != TState::csSounding || FSource == 0 || !ADevice)
        return FStoppedPosition;
    ADevice->MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(FSource, AL_SOURCE_STATE, &state);
    std::int64_t inQueue = 0;
    // A stopped source has played its whole queue, so every queued frame counts. An initial source
    // adds nothing.
    if (state == AL_STOPPED) {
        for (const auto& queued : FQueued)
            inQueue += queued.second;
    } else if (state == AL_PLAYING || state == AL_PAUSED) {
        ALint offset = 0;
        // The sample offset is measured from the first buffer still in the queue, which follows on
        // from FDequeuedFrames.
        alGetSourcei(FSource, AL_SAMPLE_OFFSET, &offset);
        inQueue = offset;
    }
    const std::int64_t length = LengthFrames();
    // For example, 4000 frames dequeued plus 700 in the queue against a length of 4500 gives 4500,
    // so the position never passes the length.
    return length > 0 ? std::min(FDequeuedFrames + inQueue, length) : FDequeuedFrames + inQueue;
}
