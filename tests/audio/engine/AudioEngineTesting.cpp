/*
 * Drives the audio engine from tests by reaching into its shared state under the engine's mutex,
 * with no sound card involved. Closing a gate swaps the engine's file reader for a wrapper that
 * does the real open or length scan and then blocks in PassGate, counted as held, until the gate
 * reopens or the openers are told to stop. The wait helpers excuse exactly those held openers, so
 * a test can freeze an opener at a chosen moment and still wait for all the others. Loopback
 * rendering alternates refill passes with device mixing in fixed pieces. A mix asked for inside a
 * refill is armed by MixInsideNextRefill and spent by the next RefillLoopback.
 */
#include "AudioEngineTesting.h"

#include "audio/AudioEngine.h"
#include "audio/EngineState.h"
#include "audio/SoundLibraries.h"

#include <algorithm>

using EngineState::Engine;
using EngineState::TEngine;

namespace {

// Loopback rendering refills between pieces of this many frames, as the refill thread would.
constexpr int kRenderPiece = 1024;
// A long file's length scan in a sanitizer build takes a few seconds.
constexpr std::chrono::seconds kRenderWaitsForOpens{30};

// Everything below is guarded by the engine's lock. The gates wait on the engine's opener wake-up,
// which the engine's end sounds too; arrivals are told through the engine's "opens quiet" signal.
struct TGate {
    // Set by SetOpenGate; PassGate also clears it when the engine's openers are told to stop.
    bool Closed = false;
    // Openers currently blocked at this gate; changed only in PassGate, under the lock.
    int Held = 0;
};
// Held after the reader's Open; gLengthGate is held after ScanLength.
TGate gFileGate;
TGate gLengthGate;
// Frames a loopback device mixes inside the next refill step, and what they sounded.
int gMixInsideFrames = 0;
// Interleaved left/right samples, so two floats per frame.
std::vector<float> gMixedInside;

// A gate that is open excuses nothing, even while its openers have not yet woken and decremented
// Held, so WaitForOpens goes on waiting until they finish their handover.
int HeldAtGates()
{
    return (gFileGate.Closed ? gFileGate.Held : 0) + (gLengthGate.Closed ? gLengthGate.Held : 0);
}

// On an opener thread, without the lock: waits while the gate is closed, or until the engine ends.
void PassGate(TGate& AGate)
{
    TEngine& engine = Engine();
    std::unique_lock lock(engine.Mutex);
    // An open gate costs only the lock; nothing is counted or signalled.
    if (!AGate.Closed)
        return;
    // Counted before OpensQuiet is signalled, so WaitForOpensAtGate and WaitForOpens see the
    // arrival when they recheck.
    ++AGate.Held;
    engine.OpensQuiet.notify_all();
    // The wait releases the lock, so the test thread can reopen the gate or end the engine
    // meanwhile.
    engine.OpenWake.wait(lock, [&engine, &AGate] { return !AGate.Closed || engine.OpenersStop; });
    if (engine.OpenersStop)
        AGate.Closed = false; // the engine's end opens the gates
    --AGate.Held;
}

// The real reader, held at the gates after each step.
EngineState::TFileReader GatedReader()
{
    EngineState::TFileReader real;
    EngineState::TFileReader gated;
    // real is captured by value, so both wrappers keep working after this function returns.
    gated.Open = [real](const QString& APath, bool APrescan, TEngineChannel::TKind& AKind) {
        // The real work is done before the gate, so a held opener already has its decoder and only
        // the handover is delayed.
        auto decoder = real.Open(APath, APrescan, AKind);
        PassGate(gFileGate);
        return decoder;
    };
    gated.ScanLength = [real](const QString& APath) {
        const std::int64_t frames = real.ScanLength(APath);
        PassGate(gLengthGate);
        return frames;
    };
    return gated;
}

// Under the lock: one refill pass over the loopback device's channels, with the mix inside it when
// one was asked for.
void RefillLoopback(TEngine& AEngine, std::uint32_t ADevice, TOutputDevice& ALoopback)
{
    // The callback is the point inside the refill step where a real device's mixer may run; when
    // no mix is armed it does nothing.
    AEngine.Service(ADevice, [&ALoopback] {
        if (gMixInsideFrames <= 0)
            return;
        gMixedInside.resize(static_cast<std::size_t>(gMixInsideFrames) * 2);
        ALoopback.Render(gMixedInside.data(), gMixInsideFrames);
        // Disarmed at once, so only one refill step mixes inside.
        gMixInsideFrames = 0;
    });
}

} // namespace

namespace AudioEngineTesting {

void UseLoopback(std::uint32_t ADevice)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    engine.LoopbackNumbers.insert(ADevice);
}

std::vector<float> Render(std::uint32_t ADevice, int AFrames)
{
    TEngine& engine = Engine();
    // Called before the lock is taken, because WaitForOpens takes the lock itself and openers need
    // it to hand over their files.
    WaitForOpens(kRenderWaitsForOpens);
    std::lock_guard lock(engine.Mutex);
    TOutputDevice* device = engine.DeviceOf(ADevice);
    // Unknown or non-loopback devices and a frame count of zero or less give an empty vector.
    if (!device || !device->IsLoopback() || AFrames <= 0)
        return {};
    std::vector<float> output(static_cast<std::size_t>(AFrames) * 2);
    for (int done = 0; done < AFrames;) {
        // For example, 2500 frames mix as 1024, 1024 and 452, each piece after its own refill
        // pass.
        const int piece = std::min(kRenderPiece, AFrames - done);
        RefillLoopback(engine, ADevice, *device);
        device->Render(output.data() + static_cast<std::size_t>(done) * 2, piece);
        done += piece;
    }
    // One last pass after the final piece refills what the mixing used up.
    RefillLoopback(engine, ADevice, *device);
    return output;
}

std::vector<float> MixWithoutRefill(std::uint32_t ADevice, int AFrames)
{
    // The lock covers only the device lookup; the mixing below runs without it.
    TOutputDevice* device = nullptr;
    {
        TEngine& engine = Engine();
        std::lock_guard lock(engine.Mutex);
        device = engine.DeviceOf(ADevice);
        if (!device || !device->IsLoopback() || AFrames <= 0)
            return {};
    }
    // OpenAL guards its own mixing; the engine's lock is not a part of it on a real device either.
    std::vector<float> output(static_cast<std::size_t>(AFrames) * 2);
    device->Render(output.data(), AFrames);
    return output;
}

bool WaitForOpens(std::chrono::milliseconds ATimeout)
{
    TEngine& engine = Engine();
    std::unique_lock lock(engine.Mutex);
    // OpensQuietBut is handed the held openers to excuse them; false when the timeout passes
    // first.
    return engine.OpensQuiet.wait_for(lock, ATimeout, [&engine] { return engine.OpensQuietBut(HeldAtGates()); });
}

void SetOpenGate(TOpenGate AGate, bool AClosed)
{
    TEngine& engine = Engine();
    {
        std::lock_guard lock(engine.Mutex);
        (AGate == TOpenGate::ogFile ? gFileGate : gLengthGate).Closed = AClosed;
        // Only while a gate is closed does the engine read through the gates.
        const bool anyClosed = gFileGate.Closed || gLengthGate.Closed;
        // The gated reader goes in only when a gate closes; opening one gate while the other is
        // still closed keeps it, and opening the last one puts back a plain reader.
        if (anyClosed && AClosed)
            engine.Reader = GatedReader();
        else if (!anyClosed)
            engine.Reader = EngineState::TFileReader{};
    }
    // OpenWake lets held openers recheck their gate; OpensQuiet lets waiters recheck HeldAtGates,
    // which changes with every Closed flag.
    engine.OpenWake.notify_all();
    engine.OpensQuiet.notify_all();
}

bool WaitForOpensAtGate(int ACount, std::chrono::milliseconds ATimeout)
{
    TEngine& engine = Engine();
    std::unique_lock lock(engine.Mutex);
    // Only openers at closed gates count; see HeldAtGates.
    return engine.OpensQuiet.wait_for(lock, ATimeout, [ACount] { return HeldAtGates() >= ACount; });
}

bool WaitForPreparedOutputs(std::chrono::milliseconds ATimeout)
{
    TEngine& engine = Engine();
    std::unique_lock lock(engine.Mutex);
    return engine.Prepared.wait_for(lock, ATimeout, [&engine] { return engine.Preparing.empty(); });
}

int OpenerCount()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    return static_cast<int>(engine.Openers.size());
}

void RefillNow(std::uint32_t ADevice)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    TOutputDevice* device = engine.DeviceOf(ADevice);
    if (device && device->IsLoopback())
        RefillLoopback(engine, ADevice, *device);
}

void MixInsideNextRefill(std::uint32_t ADevice, int AFrames)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    const TOutputDevice* device = engine.DeviceOf(ADevice);
    // A negative count arms nothing, and so does a device that is not loopback.
    gMixInsideFrames = device && device->IsLoopback() ? std::max(AFrames, 0) : 0;
    // Clears whatever an earlier armed refill left.
    gMixedInside.clear();
}

std::vector<float> TakeMixedInsideRefill()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    gMixInsideFrames = 0;
    // Also disarms a mix not yet spent, so taking before the refill cancels it.
    return std::move(gMixedInside);
}

std::size_t RefillScratchBytes()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    // Capacity rather than size: the memory kept for reuse, not the part in use.
    return engine.Scratch.capacity() * sizeof(float);
}

void SetDeviceListSource(std::function<std::vector<TDeviceInfo>()> ASource)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    engine.ListSource = std::move(ASource);
    // Clearing the flag makes the next look at the catalogue read the new source.
    engine.CatalogueLoaded = false;
}

void SetSourcePoolSize(int ASize)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    // Zero or a negative size restores the standard size.
    engine.PoolSize = ASize > 0 ? ASize : EngineState::kStandardPoolSize;
}

int StandardSourcePoolSize()
{
    return EngineState::kStandardPoolSize;
}

void SetUnavailable(bool AUnavailable)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    // A probe that always answers false; an empty function leaves the engine's own check in place.
    engine.RuntimeProbe = AUnavailable ? std::function<bool()>([] { return false; }) : std::function<bool()>();
}

void ResetUnavailableNotice()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    engine.NoticeClaimed = false;
}

void ServiceNow()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    engine.Service(0);
}

void CloseIdleOutputsNow()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    engine.CloseIdleRealDevices();
    engine.AskForRelease();
}

bool SoundLibrariesOpen()
{
    return SoundLibraries::AnyOpen();
}

void ReleaseUnusedLibrariesNow()
{
    TEngine& engine = Engine();
    std::unique_lock lock(engine.Mutex);
    // The lock object itself is handed on, not only held around the call.
    engine.ReleaseLibrariesIfUnused(lock);
}

int ChannelCount()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    return static_cast<int>(engine.Channels.size());
}

int BufferedFrames(std::uint32_t AChannel)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    const TEngineChannel* channel = engine.ChannelOf(AChannel);
    // An unknown channel answers 0.
    return channel ? channel->BufferedFrames() : 0;
}

int OpenFileCount()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    // Counts the channels whose HoldsFile is true.
    return static_cast<int>(std::count_if(engine.Channels.begin(), engine.Channels.end(),
                                          [](const auto& entry) { return entry.second->HoldsFile(); }));
}

int SourcesInUse(std::uint32_t ADevice)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    const TOutputDevice* device = engine.DeviceOf(ADevice);
    return device ? device->SourcesInUse() : 0;
}

bool DeviceIsOpen(std::uint32_t ADevice)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    return engine.DeviceOf(ADevice) != nullptr;
}

bool DeviceIsPaused(std::uint32_t ADevice)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    const TOutputDevice* device = engine.DeviceOf(ADevice);
    return device && device->IsPaused();
}

bool DeviceLimiterOn(std::uint32_t ADevice)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    const TOutputDevice* device = engine.DeviceOf(ADevice);
    return device && device->LimiterOn();
}

bool RefillThreadIdle()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    // An engine whose refill thread was never started counts as idle.
    return !engine.Thread.joinable() || engine.ThreadWaiting;
}

} // namespace AudioEngineTesting
