/*
 * Lets tests reach into the engine's shared state: each function takes the engine's mutex and
 * reads or sets one field, or runs one piece of the refill work (Service, CloseIdleRealDevices) at
 * once. Loopback devices stand in for a sound card: Render mixes in memory and runs a refill pass
 * between pieces as the refill thread would, while MixWithoutRefill mixes outside the lock, as a
 * real output's mixer runs beside the engine. The open gates let a test hold opener threads at
 * chosen points, and WaitForOpensAtGate waits until a given number of them are held there.
 */
#include "audio/AudioEngineTesting.h"

#include "audio/AudioEngine.h"
#include "audio/EngineState.h"

#include <algorithm>

using EngineState::Engine;
using EngineState::TEngine;

namespace {

// Loopback rendering refills between pieces of this many frames, as the refill thread would.
constexpr int kRenderPiece = 1024;
// A long file's length scan in a sanitizer build takes a few seconds.
constexpr std::chrono::seconds kRenderWaitsForOpens{30};

} // namespace

namespace AudioEngineTesting {

// InitDevice looks in this set to open a number at once rather than in the background, so the mark
// has to come before InitDevice for that device.
void UseLoopback(std::uint32_t ADevice)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    engine.LoopbackNumbers.insert(ADevice);
}

std::vector<float> Render(std::uint32_t ADevice, int AFrames)
{
    TEngine& engine = Engine();
    // Opener threads are waited for before the lock is taken here, so channels still opening can
    // have their decoders when mixing starts; the wait is bounded by kRenderWaitsForOpens.
    engine.WaitForOpens(kRenderWaitsForOpens);
    std::lock_guard lock(engine.Mutex);
    TOutputDevice* device = engine.DeviceOf(ADevice);
    if (!device || !device->IsLoopback() || AFrames <= 0)
        return {};
    // Two floats per frame, left then right: 2500 frames take 5000 floats.
    std::vector<float> output(static_cast<std::size_t>(AFrames) * 2);
    // With 2500 frames the pieces are 1024, 1024 and 452, each one preceded by a Service pass on
    // this device.
    for (int done = 0; done < AFrames;) {
        const int piece = std::min(kRenderPiece, AFrames - done);
        engine.Service(ADevice);
        device->Render(output.data() + static_cast<std::size_t>(done) * 2, piece);
        done += piece;
    }
    // A last pass after the final piece lets the channels unqueue what was just mixed, and a
    // channel that ran out becomes finished before the caller looks at its state.
    engine.Service(ADevice);
    return output;
}

std::vector<float> MixWithoutRefill(std::uint32_t ADevice, int AFrames)
{
    // The pointer is taken under the lock but used after it is released, so the caller has to keep
    // the device open until the mix is done.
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
    // No Service runs here, so only buffers that are already queued are mixed; a source that runs
    // dry stays stopped until the next refill pass.
    device->Render(output.data(), AFrames);
    return output;
}

bool WaitForOpens(std::chrono::milliseconds ATimeout)
{
    return Engine().WaitForOpens(ATimeout);
}

void SetOpenGate(TOpenGate AGate, bool AClosed)
{
    TEngine& engine = Engine();
    {
        std::lock_guard lock(engine.Mutex);
        (AGate == TOpenGate::ogFile ? engine.FileGateClosed : engine.LengthGateClosed) = AClosed;
    }
    // Whoever waits on GateMoved checks its condition again; notifying after the lock is released
    // lets the woken thread take the mutex at once.
    engine.GateMoved.notify_all();
}

bool WaitForOpensAtGate(int ACount, std::chrono::milliseconds ATimeout)
{
    TEngine& engine = Engine();
    std::unique_lock lock(engine.Mutex);
    // The predicate is checked under the lock at each wake-up; the answer is false when
    // HeldAtGates has not reached ACount by the time the timeout passes.
    return engine.GateMoved.wait_for(lock, ATimeout, [&engine, ACount] { return engine.HeldAtGates() >= ACount; });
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
    const TOutputDevice* device = engine.DeviceOf(ADevice);
    if (device && device->IsLoopback())
        engine.Service(ADevice);
}

void MixInsideNextRefill(std::uint32_t ADevice, int AFrames)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    const TOutputDevice* device = engine.DeviceOf(ADevice);
    // A negative count becomes 0, and an unknown or non-loopback device also sets 0, which turns
    // the in-refill mixing off.
    engine.MixInsideRefillFrames = device && device->IsLoopback() ? std::max(AFrames, 0) : 0;
    // Samples left over from an earlier request are dropped, so the next take holds only what this
    // request mixes.
    engine.MixedInsideRefill.clear();
}

std::vector<float> TakeMixedInsideRefill()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    // Setting the count to zero stops any further in-refill mixing; after the move the engine's
    // vector is left valid but unspecified.
    engine.MixInsideRefillFrames = 0;
    return std::move(engine.MixedInsideRefill);
}

std::size_t RefillScratchBytes()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    // Capacity is reported rather than size, so memory kept after a pass is counted; Free swaps
    // Scratch with an empty vector, which brings this back to 0.
    return engine.Scratch.capacity() * sizeof(float);
}

void SetDeviceListSource(std::function<std::vector<TDeviceInfo>()> ASource)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    engine.ListSource = std::move(ASource);
    // The catalogue is marked stale, so the next DeviceDescription call loads it again from the
    // new source.
    engine.CatalogueLoaded = false;
}

void SetSourcePoolSize(int ASize)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    // A size of zero or below restores kStandardPoolSize.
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
    engine.ForcedUnavailable = AUnavailable;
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
    return channel ? channel->BufferedFrames() : 0;
}

int OpenFileCount()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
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
    // Without a joinable refill thread the engine counts as idle; Free moves the thread out and
    // joins it, so this answers true after Free.
    return !engine.Thread.joinable() || engine.ThreadWaiting;
}

} // namespace AudioEngineTesting
