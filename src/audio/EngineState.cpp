/*
 * Keeps the engine's devices, channels and refill thread, all under Mutex: looking up devices and
 * channels by number, building the device list, opening outputs directly or ahead of time on the
 * refill thread, and handing out channels that hold a source. The refill thread (RunThread) first
 * opens outputs asked for ahead. While a real output runs, it services the sounding channels every
 * kServicePeriod. Otherwise it sleeps, closing paused outputs after kCloseAfterIdle and, once none
 * is open, releasing the sound libraries. Devices, Channels and Sounding are shared by callers and
 * that thread; the lock is let go only around opening or closing an output and trimming memory.
 */
#include "audio/EngineState.h"

#include "audio/AudioEngine.h"
#include "audio/DeviceCatalog.h"
#include "audio/SoundLibraries.h"

#include <malloc.h>

#include <algorithm>

namespace EngineState {

TOutputDevice* TEngine::DeviceOf(std::uint32_t ANumber)
{
    const auto found = Devices.find(ANumber);
    return found == Devices.end() ? nullptr : found->second.get();
}

TEngineChannel* TEngine::ChannelOf(std::uint32_t AHandle)
{
    const auto found = Channels.find(AHandle);
    return found == Channels.end() ? nullptr : found->second.get();
}

void TEngine::LoadCatalogue()
{
    Catalogue.clear();
    // A replaceable ListSource gives the whole list, each entry's driver string becoming the name
    // it is opened by; otherwise the entries come from DeviceCatalog's outputs.
    if (ListSource) {
        for (const TDeviceInfo& info : ListSource())
            Catalogue.push_back(TDeviceEntry{info, info.driver.toStdString()});
    } else {
        const std::vector<std::string> names = DeviceCatalog::OutputNames();
        const std::string defaultName = DeviceCatalog::DefaultOutputName();
        // With eoDefaultDevice set, entry 1 is "Default" with an empty open name, which shifts
        // every listed output's number up by one; it is enabled when any output or a default name
        // exists.
        const bool withDefault = Options[static_cast<int>(AudioEngine::TEngineOption::eoDefaultDevice)] != 0;
        if (withDefault) {
            TDeviceInfo info;
            info.name = QStringLiteral("Default");
            info.flags = AudioEngine::kDeviceDefault;
            if (!names.empty() || !defaultName.empty())
                info.flags |= AudioEngine::kDeviceEnabled;
            Catalogue.push_back(TDeviceEntry{info, std::string()});
        }
        for (const std::string& name : names) {
            TDeviceInfo info;
            info.name = QString::fromStdString(name);
            info.driver = info.name;
            info.flags = AudioEngine::kDeviceEnabled;
            // Without the Default entry, the output whose name equals the default name carries the
            // default flag instead.
            if (!withDefault && name == defaultName)
                info.flags |= AudioEngine::kDeviceDefault;
            Catalogue.push_back(TDeviceEntry{info, name});
        }
    }
    CatalogueLoaded = true;
}

bool TEngine::AnyRealDeviceRunning() const
{
    // Loopback devices and paused real ones do not count, so a silent program lets the thread
    // sleep.
    return std::any_of(Devices.begin(), Devices.end(),
                       [](const auto& entry) { return !entry.second->IsLoopback() && !entry.second->IsPaused(); });
}

void TEngine::Service(std::uint32_t ALoopback, const std::function<void()>& ABetweenLooks)
{
    for (auto it = Sounding.begin(); it != Sounding.end();) {
        TEngineChannel* channel = ChannelOf(*it);
        TOutputDevice* device = channel ? DeviceOf(channel->Device()) : nullptr;
        // ALoopback 0 services only real devices; any other value services only the channels of
        // that loopback number.
        const bool mine = device && (ALoopback == 0 ? !device->IsLoopback() : channel->Device() == ALoopback);
        if (mine)
            channel->Service(*device, Scratch, ABetweenLooks);
        // Entries whose channel or device is gone, or that stopped sounding, are dropped even when
        // they belong to another device than this pass's.
        if (!channel || !device || !channel->IsSounding())
            it = Sounding.erase(it);
        else
            ++it;
    }
    ShrinkScratch();
    // Only the pass for real devices pauses outputs whose sources are all free; a loopback pass
    // never pauses anything.
    if (ALoopback == 0) {
        for (auto& entry : Devices) {
            if (!entry.second->IsLoopback() && entry.second->SourcesInUse() == 0)
                entry.second->Pause();
        }
    }
}

void TEngine::ShrinkScratch()
{
    // What common rates up to 48 kHz need is kept, so ordinary sounds never reallocate.
    std::size_t needed = static_cast<std::size_t>(48000 / 10) * 2;
    for (const std::uint32_t handle : Sounding) {
        if (const TEngineChannel* channel = ChannelOf(handle))
            needed = std::max(needed, static_cast<std::size_t>(channel->BufferFrames()) * 2);
    }
    if (Scratch.capacity() > needed) {
        Scratch.clear();
        Scratch.shrink_to_fit();
    }
}

bool TEngine::AnyRealDeviceOpen() const
{
    return std::any_of(Devices.begin(), Devices.end(),
                       [](const auto& entry) { return !entry.second->IsLoopback(); });
}

void TEngine::CloseIdleRealDevices()
{
    for (auto it = Devices.begin(); it != Devices.end();) {
        // Only paused real outputs with no source in use are closed; loopback devices are never
        // closed here.
        if (!it->second->IsLoopback() && it->second->IsPaused() && it->second->SourcesInUse() == 0)
            it = Devices.erase(it);
        else
            ++it;
    }
}

bool TEngine::LibrariesUnused() const
{
    return Devices.empty() && ToPrepare.empty() && Preparing.empty() && OpenQueue.empty() && OpensUnderway == 0
           && CallsOutside == 0
           && std::none_of(Channels.begin(), Channels.end(),
                           [](const auto& entry) { return entry.second->HoldsFile(); });
}

void TEngine::ReleaseLibrariesIfUnused(std::unique_lock<std::mutex>& ALock)
{
    if (!LibrariesUnused() || !SoundLibraries::AnyOpen())
        return;
    SoundLibraries::CloseUnheld();
    // The refill work's and the libraries' freed memory stays with this thread's arena otherwise.
    ALock.unlock();
    malloc_trim(0);
    ALock.lock();
}

void TEngine::AskForRelease()
{
    // Only when the refill thread exists and no real output is open; the thread's wait then ends
    // on ReleaseAsked.
    if (!Thread.joinable() || AnyRealDeviceOpen())
        return;
    ReleaseAsked = true;
    Wake.notify_all();
}

void TEngine::RunThread()
{
    std::unique_lock lock(Mutex);
    // Any of these ends either sleep below, as does ReleaseAsked in the first.
    const auto runningAgain = [this] { return ThreadStop || AnyRealDeviceRunning() || !ToPrepare.empty(); };
    while (!ThreadStop) {
        // Outputs asked for ahead come first, one per turn, so ToPrepare is emptied before
        // servicing goes on.
        if (!ToPrepare.empty()) {
            PrepareAsked(lock);
            continue;
        }
        if (!AnyRealDeviceRunning()) {
            // Idle costs nothing: sleep until a device runs again, waking once to close the outputs.
            ThreadWaiting = true;
            if (!AnyRealDeviceOpen()) {
                // Nothing left to sound for a while: the libraries go until the next sound.
                ReleaseAsked = false;
                ReleaseLibrariesIfUnused(lock);
                Wake.wait(lock, [&] { return runningAgain() || ReleaseAsked; });
            } else if (!Wake.wait_for(lock, kCloseAfterIdle, [&] { return runningAgain() || !AnyRealDeviceOpen(); })) {
                CloseIdleRealDevices();
            }
            ThreadWaiting = false;
            continue;
        }
        // Only ThreadStop ends the period early; other notifications do not wake this wait.
        if (Wake.wait_for(lock, kServicePeriod, [this] { return ThreadStop; }))
            break;
        Service(0);
    }
}

void TEngine::PrepareAsked(std::unique_lock<std::mutex>& ALock)
{
    // The lowest number is taken first, and erased before the lock goes so it is not opened twice.
    const auto [number, frequency] = *ToPrepare.begin();
    ToPrepare.erase(ToPrepare.begin());
    const bool usable = !DeviceOf(number) && DeviceUsable(number);
    // Device numbers count from 1; name and pool size are copied because Catalogue and PoolSize
    // may change while unlocked.
    const std::string name = usable ? Catalogue[number - 1].OpenName : std::string();
    const int pool = PoolSize;
    std::unique_ptr<TOutputDevice> device;
    if (usable) {
        ALock.unlock();
        device = TOutputDevice::Open(name, false, frequency, pool);
        ALock.lock();
    }
    // A play or the engine's end may have come meanwhile.
    if (device && !ThreadStop && Preparing.count(number) && !DeviceOf(number))
        Devices.emplace(number, std::move(device));
    Preparing.erase(number);
    Prepared.notify_all();
    if (device) {
        // Closing is counted by TCallOutside so the libraries are not released under it while
        // unlocked.
        const TCallOutside closing(*this);
        ALock.unlock();
        device.reset();
        ALock.lock();
    }
}

void TEngine::PrepareInBackground(std::uint32_t ADevice, std::uint32_t AFrequency)
{
    // Loopback, open, already preparing and unusable numbers are ignored, so a number is queued at
    // most once.
    if (LoopbackNumbers.count(ADevice) || DeviceOf(ADevice) || Preparing.count(ADevice) || !DeviceUsable(ADevice))
        return;
    Preparing.insert(ADevice);
    ToPrepare[ADevice] = Frequency(AFrequency);
    StartThreadOnce();
    Wake.notify_all();
}

void TEngine::WaitWhilePreparing(std::unique_lock<std::mutex>& ALock, std::uint32_t ADevice)
{
    Prepared.wait(ALock, [this, ADevice] { return !Preparing.count(ADevice); });
}

int TEngine::Frequency(std::uint32_t AFrequency)
{
    // 0 or anything above 384000 becomes 44100; 48000 stays 48000.
    return AFrequency > 0 && AFrequency <= 384000 ? static_cast<int>(AFrequency) : 44100;
}

void TEngine::StartThreadOnce()
{
    if (!Thread.joinable()) {
        ThreadStop = false;
        Thread = std::thread([this] { RunThread(); });
    }
}

bool TEngine::DeviceUsable(std::uint32_t ADevice)
{
    if (ADevice == AudioEngine::kNoSoundDevice)
        return false;
    if (LoopbackNumbers.count(ADevice))
        return true;
    // The list is read again when not loaded or the number lies past its end, so a newly attached
    // output can be found.
    if (!CatalogueLoaded || ADevice > Catalogue.size())
        LoadCatalogue();
    return ADevice <= Catalogue.size() && (Catalogue[ADevice - 1].Info.flags & AudioEngine::kDeviceEnabled);
}

bool TEngine::OpenDevice(std::uint32_t ADevice, std::uint32_t AFrequency)
{
    if (ADevice == AudioEngine::kNoSoundDevice)
        return false;
    // A connected open device is reused; a disconnected one first has its channels stopped, since
    // they hold its sources.
    if (TOutputDevice* open = DeviceOf(ADevice)) {
        if (open->IsConnected())
            return true;
        // The output went away: its channels stop, and the device is opened anew below.
        StopChannelsOn(ADevice);
        Devices.erase(ADevice);
    }
    const int frequency = Frequency(AFrequency);
    std::unique_ptr<TOutputDevice> device;
    // Loopback numbers open with an empty name and skip the device list.
    if (LoopbackNumbers.count(ADevice)) {
        device = TOutputDevice::Open(std::string(), true, frequency, PoolSize);
    } else {
        if (!DeviceUsable(ADevice))
            return false;
        device = TOutputDevice::Open(Catalogue[ADevice - 1].OpenName, false, frequency, PoolSize);
    }
    if (!device)
        return false;
    const bool real = !device->IsLoopback();
    Devices.emplace(ADevice, std::move(device));
    // Only a real output needs the refill thread; loopback devices are serviced through
    // Service(ALoopback).
    if (real)
        StartThreadOnce();
    return true;
}

std::uint32_t TEngine::NewHandle()
{
    // Skips 0, which means no channel, and handles still in Channels, so a counter that wraps
    // never reuses a live handle.
    while (NextHandle == 0 || Channels.count(NextHandle))
        ++NextHandle;
    return NextHandle++;
}

ALuint TEngine::AcquireSourceOn(TOutputDevice& ADevice)
{
    const bool wasPaused = ADevice.IsPaused();
    const ALuint source = ADevice.AcquireSource();
    // The resting refill thread is woken, since a paused device will now sound.
    if (source != 0 && wasPaused)
        Wake.notify_all();
    return source;
}

void TEngine::StopChannelsOn(std::uint32_t ADevice)
{
    TOutputDevice* device = DeviceOf(ADevice);
    for (auto it = Sounding.begin(); it != Sounding.end();) {
        TEngineChannel* channel = ChannelOf(*it);
        if (channel && channel->Device() == ADevice) {
            channel->Stop(*device);
            it = Sounding.erase(it);
        } else {
            ++it;
        }
    }
    // Channels created but not yet played hold a source too.
    for (auto& entry : Channels) {
        // A device lookup at the top runs once; the channel's Stop gives its source back to that
        // device.
        if (entry.second->Device() == ADevice && entry.second->HoldsSource())
            entry.second->Stop(*device);
    }
}

void TEngine::StopAll()
{
    for (const std::uint32_t handle : Sounding) {
        if (TEngineChannel* channel = ChannelOf(handle)) {
            if (TOutputDevice* device = DeviceOf(channel->Device()))
                channel->Stop(*device);
        }
    }
    Sounding.clear();
    // A file still opening would start after the stop.
    for (auto& entry : Channels) {
        // Opening channels are stopped too, so HandOver no longer finds them waiting and closes
        // their file unheard.
        if (!entry.second->IsOpening())
            continue;
        if (TOutputDevice* device = DeviceOf(entry.second->Device()))
            entry.second->Stop(*device);
    }
}
std::uint32_t TEngine::AddChannel(TEngineChannel::TKind AKind, const QString& APath, bool APrescan,
                                  std::unique_ptr<TAudioDecoder> ADecoder)
{
    TOutputDevice* device = DeviceOf(Selected);
    // On failure the decoder passed in is destroyed with the argument.
    if (!device || !ADecoder)
        return 0;
    const ALuint source = AcquireSourceOn(*device);
    if (source == 0)
        return 0;
    auto channel = std::make_unique<TEngineChannel>(Selected, AKind, APath, APrescan, std::move(ADecoder));
    channel->AttachSource(source);
    const std::uint32_t handle = NewHandle();
    Channels.emplace(handle, std::move(channel));
    return handle;
}


TEngine& Engine()
{
    // Never destroyed: players may outlive every other object at the end of the program.
    static TEngine* engine = new TEngine;
    return *engine;
}

} // namespace EngineState
