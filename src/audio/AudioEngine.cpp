#include "audio/AudioEngine.h"

#include "audio/AudioEngineTesting.h"
#include "audio/DeviceCatalog.h"
#include "audio/EngineChannel.h"
#include "audio/OutputDevice.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Enough for 200 overlapping sounds with room to spare.
constexpr int kStandardPoolSize = 256;
// How often the refill thread looks at the sounding channels; the queue of a channel lasts far longer.
constexpr std::chrono::milliseconds kServicePeriod{40};
// A paused output is closed after this long without a sound, so that neither a sound server nor
// a sound card is held; the next play opens it again.
constexpr std::chrono::seconds kCloseAfterIdle{30};
// Loopback rendering refills between pieces of this many frames, as the refill thread would.
constexpr int kRenderPiece = 1024;

struct TDeviceEntry {
    TDeviceInfo Info;
    std::string OpenName; // empty: the system's default output
};

class TEngine {
public:
    std::mutex Mutex;
    std::condition_variable Wake;
    std::thread Thread;
    bool ThreadStop = false;
    bool ThreadWaiting = false;

    std::array<std::uint32_t, 4> Options{1, 1, 1, 0};
    bool NoticeClaimed = false;
    bool ForcedUnavailable = false;

    std::map<std::uint32_t, std::unique_ptr<TOutputDevice>> Devices;
    std::set<std::uint32_t> LoopbackNumbers;
    std::uint32_t Selected = AudioEngine::kNoSoundDevice;

    std::map<std::uint32_t, std::unique_ptr<TEngineChannel>> Channels;
    std::set<std::uint32_t> Sounding;
    std::uint32_t NextHandle = 1;

    std::vector<TDeviceEntry> Catalogue;
    bool CatalogueLoaded = false;
    std::function<std::vector<TDeviceInfo>()> ListSource;
    int PoolSize = kStandardPoolSize;

    std::vector<float> Scratch;

    TOutputDevice* DeviceOf(std::uint32_t ANumber)
    {
        const auto found = Devices.find(ANumber);
        return found == Devices.end() ? nullptr : found->second.get();
    }

    TEngineChannel* ChannelOf(std::uint32_t AHandle)
    {
        const auto found = Channels.find(AHandle);
        return found == Channels.end() ? nullptr : found->second.get();
    }

    void LoadCatalogue()
    {
        Catalogue.clear();
        if (ListSource) {
            for (const TDeviceInfo& info : ListSource())
                Catalogue.push_back(TDeviceEntry{info, info.driver.toStdString()});
        } else {
            const std::vector<std::string> names = DeviceCatalog::OutputNames();
            const std::string defaultName = DeviceCatalog::DefaultOutputName();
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
                if (!withDefault && name == defaultName)
                    info.flags |= AudioEngine::kDeviceDefault;
                Catalogue.push_back(TDeviceEntry{info, name});
            }
        }
        CatalogueLoaded = true;
    }

    bool AnyRealDeviceRunning() const
    {
        return std::any_of(Devices.begin(), Devices.end(),
                           [](const auto& entry) { return !entry.second->IsLoopback() && !entry.second->IsPaused(); });
    }

    // Refills the sounding channels of the loopback device ALoopback, or of every real device when
    // it is 0, and pauses real devices that have nothing left to sound.
    void Service(std::uint32_t ALoopback)
    {
        for (auto it = Sounding.begin(); it != Sounding.end();) {
            TEngineChannel* channel = ChannelOf(*it);
            TOutputDevice* device = channel ? DeviceOf(channel->Device()) : nullptr;
            const bool mine = device && (ALoopback == 0 ? !device->IsLoopback() : channel->Device() == ALoopback);
            if (mine)
                channel->Service(*device, Scratch);
            if (!channel || !device || !channel->IsSounding())
                it = Sounding.erase(it);
            else
                ++it;
        }
        if (ALoopback == 0) {
            for (auto& entry : Devices) {
                if (!entry.second->IsLoopback() && entry.second->SourcesInUse() == 0)
                    entry.second->Pause();
            }
        }
    }

    bool AnyRealDeviceOpen() const
    {
        return std::any_of(Devices.begin(), Devices.end(),
                           [](const auto& entry) { return !entry.second->IsLoopback(); });
    }

    void CloseIdleRealDevices()
    {
        for (auto it = Devices.begin(); it != Devices.end();) {
            if (!it->second->IsLoopback() && it->second->IsPaused() && it->second->SourcesInUse() == 0)
                it = Devices.erase(it);
            else
                ++it;
        }
    }

    void RunThread()
    {
        std::unique_lock lock(Mutex);
        const auto runningAgain = [this] { return ThreadStop || AnyRealDeviceRunning(); };
        while (!ThreadStop) {
            if (!AnyRealDeviceRunning()) {
                // Idle costs nothing: sleep until a device runs again, waking once to close the outputs.
                ThreadWaiting = true;
                if (!AnyRealDeviceOpen())
                    Wake.wait(lock, runningAgain);
                else if (!Wake.wait_for(lock, kCloseAfterIdle, runningAgain))
                    CloseIdleRealDevices();
                ThreadWaiting = false;
                continue;
            }
            if (Wake.wait_for(lock, kServicePeriod, [this] { return ThreadStop; }))
                break;
            Service(0);
        }
    }

    void StartThreadOnce()
    {
        if (!Thread.joinable()) {
            ThreadStop = false;
            Thread = std::thread([this] { RunThread(); });
        }
    }

    std::uint32_t NewHandle()
    {
        while (NextHandle == 0 || Channels.count(NextHandle))
            ++NextHandle;
        return NextHandle++;
    }

    std::uint32_t AddChannel(TEngineChannel::TKind AKind, const QString& APath,
                             std::unique_ptr<TAudioDecoder> ADecoder)
    {
        TOutputDevice* device = DeviceOf(Selected);
        if (!device || !ADecoder)
            return 0;
        const bool wasPaused = device->IsPaused();
        const ALuint source = device->AcquireSource();
        if (source == 0)
            return 0;
        if (wasPaused)
            Wake.notify_all();
        auto channel = std::make_unique<TEngineChannel>(Selected, AKind, APath, std::move(ADecoder));
        channel->AttachSource(source);
        const std::uint32_t handle = NewHandle();
        Channels.emplace(handle, std::move(channel));
        return handle;
    }

    void StopChannelsOn(std::uint32_t ADevice)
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
            if (entry.second->Device() == ADevice && entry.second->HoldsSource())
                entry.second->Stop(*device);
        }
    }

    void StopAll()
    {
        for (const std::uint32_t handle : Sounding) {
            if (TEngineChannel* channel = ChannelOf(handle)) {
                if (TOutputDevice* device = DeviceOf(channel->Device()))
                    channel->Stop(*device);
            }
        }
        Sounding.clear();
    }
};

TEngine& Engine()
{
    // Never destroyed: players may outlive every other object at the end of the program.
    static TEngine* engine = new TEngine;
    return *engine;
}

} // namespace

namespace AudioEngine {

std::uint32_t Version()
{
    return kVersion;
}

bool Available()
{
    TEngine& engine = Engine();
    {
        std::lock_guard lock(engine.Mutex);
        if (engine.ForcedUnavailable)
            return false;
    }
    return alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT") == ALC_TRUE && sf_version_string() != nullptr;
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
    if (ADevice == kNoSoundDevice)
        return false;
    if (TOutputDevice* open = engine.DeviceOf(ADevice)) {
        if (open->IsConnected())
            return true;
        // The output went away: its channels stop, and the device is opened anew below.
        engine.StopChannelsOn(ADevice);
        engine.Devices.erase(ADevice);
    }
    const int frequency = AFrequency > 0 && AFrequency <= 384000 ? static_cast<int>(AFrequency) : 44100;
    std::unique_ptr<TOutputDevice> device;
    if (engine.LoopbackNumbers.count(ADevice)) {
        device = TOutputDevice::Open(std::string(), true, frequency, engine.PoolSize);
    } else {
        if (!engine.CatalogueLoaded || ADevice > engine.Catalogue.size())
            engine.LoadCatalogue();
        if (ADevice > engine.Catalogue.size())
            return false;
        const TDeviceEntry& entry = engine.Catalogue[ADevice - 1];
        if (!(entry.Info.flags & kDeviceEnabled))
            return false;
        device = TOutputDevice::Open(entry.OpenName, false, frequency, engine.PoolSize);
    }
    if (!device)
        return false;
    const bool real = !device->IsLoopback();
    engine.Devices.emplace(ADevice, std::move(device));
    if (real)
        engine.StartThreadOnce();
    return true;
}

bool SelectDevice(std::uint32_t ADevice)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    engine.Selected = ADevice;
    return engine.DeviceOf(ADevice) != nullptr;
}

std::uint32_t SelectedDevice()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    return engine.Selected;
}

bool DeviceDescription(std::uint32_t ADevice, TDeviceInfo& AInfo)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    if (ADevice == kNoSoundDevice)
        return false;
    // Asking for the first device starts a fresh listing.
    if (ADevice == 1 || !engine.CatalogueLoaded)
        engine.LoadCatalogue();
    if (ADevice > engine.Catalogue.size())
        return false;
    AInfo = engine.Catalogue[ADevice - 1].Info;
    return true;
}

std::uint32_t CreateFileStream(const QString& APath, std::uint32_t /*AFlags*/)
{
    // Lengths are exact or corrected at the end of the file, so pre-scanning needs no extra pass.
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    if (!engine.DeviceOf(engine.Selected))
        return 0;
    return engine.AddChannel(TEngineChannel::TKind::ckStream, APath, OpenSoundFile(APath));
}

std::uint32_t LoadTrackerMusic(const QString& APath, std::uint32_t /*AFlags*/)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    if (!engine.DeviceOf(engine.Selected))
        return 0;
    return engine.AddChannel(TEngineChannel::TKind::ckMusic, APath, OpenTrackerMusic(APath));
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
    std::lock_guard lock(engine.Mutex);
    TEngineChannel* channel = engine.ChannelOf(AChannel);
    TOutputDevice* device = channel ? engine.DeviceOf(channel->Device()) : nullptr;
    if (!device)
        return false;
    if (channel->IsSounding() && !ARestart)
        return true;
    if (!channel->HoldsSource()) {
        const bool wasPaused = device->IsPaused();
        const ALuint source = device->AcquireSource();
        if (source == 0)
            return false;
        if (wasPaused)
            engine.Wake.notify_all();
        channel->AttachSource(source);
    }
    if (!channel->Start(*device))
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
    engine.StopAll();
    engine.Channels.clear();
    engine.Devices.clear();
    engine.LoopbackNumbers.clear();
    engine.Selected = kNoSoundDevice;
    engine.CatalogueLoaded = false;
    return true;
}

} // namespace AudioEngine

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
    std::lock_guard lock(engine.Mutex);
    TOutputDevice* device = engine.DeviceOf(ADevice);
    if (!device || !device->IsLoopback() || AFrames <= 0)
        return {};
    std::vector<float> output(static_cast<std::size_t>(AFrames) * 2);
    for (int done = 0; done < AFrames;) {
        const int piece = std::min(kRenderPiece, AFrames - done);
        engine.Service(ADevice);
        device->Render(output.data() + static_cast<std::size_t>(done) * 2, piece);
        done += piece;
    }
    engine.Service(ADevice);
    return output;
}

void SetDeviceListSource(std::function<std::vector<TDeviceInfo>()> ASource)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    engine.ListSource = std::move(ASource);
    engine.CatalogueLoaded = false;
}

void SetSourcePoolSize(int ASize)
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    engine.PoolSize = ASize > 0 ? ASize : kStandardPoolSize;
}

int StandardSourcePoolSize()
{
    return kStandardPoolSize;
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

bool RefillThreadIdle()
{
    TEngine& engine = Engine();
    std::lock_guard lock(engine.Mutex);
    return !engine.Thread.joinable() || engine.ThreadWaiting;
}

} // namespace AudioEngineTesting
