#include "audio/AudioEngine.h"

#include "audio/EngineState.h"

#include <sndfile.h>

#include <algorithm>

using EngineState::Engine;
using EngineState::TCallOutside;
using EngineState::TEngine;

namespace AudioEngine {

std::uint32_t Version()
{
    return kVersion;
}

bool Available()
{
    TEngine& engine = Engine();
    std::unique_lock lock(engine.Mutex);
    if (engine.RuntimeProbe) {
        const std::function<bool()> probe = engine.RuntimeProbe;
        lock.unlock();
        return probe();
    }
    // Every player asks: once the libraries have answered, they are not opened again just for that.
    if (engine.RuntimeAnswered)
        return true;
    bool answers = false;
    {
        // What this opens stays open for the first sound, until the refill thread finds it unused.
        const TCallOutside asking(engine);
        lock.unlock();
        answers = alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT") == ALC_TRUE && sf_version_string() != nullptr;
        lock.lock();
    }
    engine.RuntimeAnswered = answers;
    return answers;
}

bool ClaimUnavailableNotice()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    const bool first = !engine.NoticeClaimed;
    engine.NoticeClaimed = true;
    return first;
}

bool SetOption(TEngineOption AOption, std::uint32_t AValue)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    std::uint32_t& option = engine.Options[static_cast<std::size_t>(AOption)];
    if (AOption == TEngineOption::eoDefaultDevice && option != AValue)
        engine.CatalogueLoaded = false;
    option = AValue;
    return true;
}

std::uint32_t Option(TEngineOption AOption)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    return engine.Options[static_cast<std::size_t>(AOption)];
}

bool InitDevice(std::uint32_t ADevice, std::uint32_t AFrequency, std::uint32_t /*AFlags*/, std::uint32_t /*AWindow*/)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    // A real output is opened on the refill thread, paused, ahead of the first sound, so that no
    // play waits for the libraries behind it or the sound server; after a silence it is closed
    // again. A loopback device is rendered from at once, so it opens now.
    if (!engine.LoopbackNumbers.count(ADevice)) {
        const bool ready = engine.DeviceOf(ADevice) != nullptr || engine.DeviceUsable(ADevice);
        if (ready)
            engine.PrepareInBackground(ADevice, AFrequency);
        return ready;
    }
    return engine.OpenDevice(ADevice, AFrequency);
}

bool SelectDevice(std::uint32_t ADevice)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    engine.Selected = ADevice;
    return engine.DeviceOf(ADevice) != nullptr
           || (!engine.LoopbackNumbers.count(ADevice) && engine.DeviceUsable(ADevice));
}

bool DeviceDescription(std::uint32_t ADevice, TDeviceInfo& AInfo)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    if (ADevice == kNoSoundDevice)
        return false;
    // Asking for the first device starts a fresh listing.
    if (ADevice == 1 || !engine.CatalogueLoaded) {
        engine.LoadCatalogue();
        // A list asked for while nothing sounds, as in a dialog, keeps no library for the day.
        engine.AskForRelease();
    }
    if (ADevice > engine.Catalogue.size())
        return false;
    AInfo = engine.Catalogue[ADevice - 1].Info;
    return true;
}

namespace {

// The file is opened, probed and pre-scanned before the lock is taken: that can last long (a long
// MP3 read through, a slow network share), and meanwhile the refill thread has to keep feeding
// the sounds already playing. The lock is held only to register the ready channel.
std::uint32_t AddFileChannel(TEngineChannel::TKind AKind, const QString& APath, bool APrescan)
{
    TEngine& engine = Engine();
    std::unique_lock lock(engine.Mutex);
    // Nothing to open the file for when no device is there to take it.
    if (!engine.DeviceOf(engine.Selected))
        return 0;
    const TCallOutside opening(engine);
    lock.unlock();
    std::unique_ptr<TAudioDecoder> decoder = TEngineChannel::OpenFile(AKind, APath, APrescan);
    lock.lock();
    if (!decoder || !engine.DeviceOf(engine.Selected))
        return 0; // a decoder left over is closed here, still under the lock
    return engine.AddChannel(AKind, APath, APrescan, std::move(decoder));
}

} // namespace

std::uint32_t CreateFileStream(const QString& APath, std::uint32_t AFlags)
{
    return AddFileChannel(TEngineChannel::TKind::ckStream, APath, (AFlags & kPrescan) != 0);
}

std::uint32_t OpenFileInBackground(std::uint32_t ADevice, std::uint32_t AFrequency, const QString& APath,
                                   std::uint32_t AFlags)
{
    TEngine& engine = Engine();
    std::unique_lock lock(engine.Mutex);
    engine.WaitWhilePreparing(lock, ADevice);
    if (!engine.OpenDevice(ADevice, AFrequency)) {
        // What the attempt opened is not kept for the day.
        engine.AskForRelease();
        return 0;
    }
    engine.Selected = ADevice;
    return engine.AddOpeningChannel(ADevice, APath, (AFlags & kPrescan) != 0);
}

TOpenState ChannelOpenState(std::uint32_t AChannel)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    const TEngineChannel* channel = engine.ChannelOf(AChannel);
    if (!channel || channel->State() == TEngineChannel::TState::csFailed)
        return TOpenState::osFailed;
    return channel->IsOpening() ? TOpenState::osOpening : TOpenState::osOpen;
}

bool SetChannelVolume(std::uint32_t AChannel, float AVolume)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    TEngineChannel* channel = engine.ChannelOf(AChannel);
    TOutputDevice* device = channel ? engine.DeviceOf(channel->Device()) : nullptr;
    if (!device)
        return false;
    const float volume = AVolume >= 0.0f ? std::min(AVolume, 1.0f) : 0.0f; // NaN too
    channel->SetVolume(*device, volume);
    return true;
}

bool PlayChannel(std::uint32_t AChannel, bool ARestart)
{
    TEngine& engine = Engine();
    std::unique_lock lock(engine.Mutex);
    TEngineChannel* channel = engine.ChannelOf(AChannel);
    TOutputDevice* device = channel ? engine.DeviceOf(channel->Device()) : nullptr;
    if (!device || channel->State() == TEngineChannel::TState::csFailed)
        return false;
    if (channel->IsOpening()) {
        channel->SetPlayWhenOpen();
        return true;
    }
    if (channel->IsSounding() && !ARestart)
        return true;
    std::unique_ptr<TAudioDecoder> reopened;
    if (channel->NeedsReopen()) {
        // A restart opens the file again, outside the lock like every open.
        const TEngineChannel::TKind kind = channel->Kind();
        const QString path = channel->Path();
        const bool prescan = channel->Prescan();
        const TCallOutside opening(engine);
        lock.unlock();
        reopened = TEngineChannel::OpenFile(kind, path, prescan);
        lock.lock();
        channel = engine.ChannelOf(AChannel);
        device = channel ? engine.DeviceOf(channel->Device()) : nullptr;
        if (!device || channel->IsOpening() || channel->State() == TEngineChannel::TState::csFailed)
            return false;
    }
    if (!channel->HoldsSource()) {
        const ALuint source = engine.AcquireSourceOn(*device);
        if (source == 0)
            return false;
        channel->AttachSource(source);
    }
    if (!channel->Start(*device, std::move(reopened)))
        return false;
    if (channel->IsSounding())
        engine.Sounding.insert(AChannel);
    return true;
}

bool StopChannel(std::uint32_t AChannel)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    TEngineChannel* channel = engine.ChannelOf(AChannel);
    TOutputDevice* device = channel ? engine.DeviceOf(channel->Device()) : nullptr;
    if (!device)
        return false;
    // The device pauses on the refill thread's next pass, so a stop right before a play costs nothing.
    channel->Stop(*device);
    engine.Sounding.erase(AChannel);
    return true;
}

bool FreeChannel(std::uint32_t AChannel)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    TEngineChannel* channel = engine.ChannelOf(AChannel);
    if (!channel)
        return false;
    if (TOutputDevice* device = engine.DeviceOf(channel->Device()))
        channel->Stop(*device);
    engine.Sounding.erase(AChannel);
    engine.Channels.erase(AChannel);
    return true;
}

bool ChannelIsSounding(std::uint32_t AChannel)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    const TEngineChannel* channel = engine.ChannelOf(AChannel);
    return channel && channel->IsSounding();
}

std::int64_t ChannelLength(std::uint32_t AChannel)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    const TEngineChannel* channel = engine.ChannelOf(AChannel);
    return channel ? channel->LengthFrames() * TEngineChannel::kBytesPerFrame : -1;
}

std::int64_t ChannelPosition(std::uint32_t AChannel)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    const TEngineChannel* channel = engine.ChannelOf(AChannel);
    if (!channel)
        return -1;
    return channel->PositionFrames(engine.DeviceOf(channel->Device())) * TEngineChannel::kBytesPerFrame;
}

bool Stop()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    engine.StopAll();
    for (auto& entry : engine.Devices)
        entry.second->Pause();
    return true;
}

bool Free()
{
    TEngine& engine = Engine();
    engine.StopOpeners();
    std::thread thread;
    {
        std::lock_guard lock(engine.Mutex);
        engine.ThreadStop = true;
        thread = std::move(engine.Thread);
    }
    engine.Wake.notify_all();
    if (thread.joinable())
        thread.join();

    std::lock_guard lock(engine.Mutex);
    engine.ThreadStop = false;
    engine.ToPrepare.clear();
    engine.Preparing.clear();
    engine.Prepared.notify_all();
    engine.StopAll();
    engine.Channels.clear();
    engine.Devices.clear();
    engine.LoopbackNumbers.clear();
    engine.Selected = kNoSoundDevice;
    engine.CatalogueLoaded = false;
    std::vector<float>().swap(engine.Scratch);
    return true;
}

} // namespace AudioEngine
