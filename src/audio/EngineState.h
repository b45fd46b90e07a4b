#pragma once

#include "audio/AudioEngine.h"
#include "audio/EngineChannel.h"
#include "audio/LxSoundcards.h"
#include "audio/OutputDevice.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// The engine's state behind AudioEngine and AudioEngineTesting. Every member is used under Mutex.
namespace EngineState {

// Enough for 200 overlapping sounds with room to spare.
constexpr int kStandardPoolSize = 256;
// How often the refill thread looks at the sounding channels; the queue of a channel lasts far longer.
constexpr std::chrono::milliseconds kServicePeriod{40};
// A paused output is closed after this long without a sound, so that neither a sound server nor
// a sound card is held; the next play opens it again.
constexpr std::chrono::seconds kCloseAfterIdle{30};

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
    bool ThreadWaiting = false; // asleep until a device runs again

    std::array<std::uint32_t, 4> Options{1, 1, 1, 0};
    bool NoticeClaimed = false;
    bool ForcedUnavailable = false;

    std::map<std::uint32_t, std::unique_ptr<TOutputDevice>> Devices;
    std::set<std::uint32_t> LoopbackNumbers;
    std::uint32_t Selected = AudioEngine::kNoSoundDevice;

    std::map<std::uint32_t, std::unique_ptr<TEngineChannel>> Channels;
    std::set<std::uint32_t> Sounding; // the channels the refill work has to look at
    std::uint32_t NextHandle = 1;

    std::vector<TDeviceEntry> Catalogue;
    bool CatalogueLoaded = false;
    std::function<std::vector<TDeviceInfo>()> ListSource;
    int PoolSize = kStandardPoolSize;

    std::vector<float> Scratch; // one buffer of decoded frames, reused by every refill
    // Tests: frames a loopback device mixes inside the next refill step, and what they sounded.
    int MixInsideRefillFrames = 0;
    std::vector<float> MixedInsideRefill;

    // Null for a device that is not open, a channel that does not exist.
    TOutputDevice* DeviceOf(std::uint32_t ANumber);
    TEngineChannel* ChannelOf(std::uint32_t AHandle);
    // The device list: from the replaceable source, or "Default" and OpenAL's outputs.
    void LoadCatalogue();
    bool AnyRealDeviceRunning() const;
    // Refills the sounding channels of the loopback device ALoopback, or of every real device when
    // it is 0, and pauses real devices that have nothing left to sound.
    void Service(std::uint32_t ALoopback);
    // Gives back scratch memory a large file needed once no sounding channel needs it.
    void ShrinkScratch();
    bool AnyRealDeviceOpen() const;
    void CloseIdleRealDevices();
    // The refill thread: services the real devices while one runs, sleeps otherwise.
    void RunThread();
    void StartThreadOnce();
    // Whether device ADevice is a loopback device or a listed, enabled output.
    bool DeviceUsable(std::uint32_t ADevice);
    // Opens device ADevice unless it is open and connected; false when it cannot be opened.
    bool OpenDevice(std::uint32_t ADevice, std::uint32_t AFrequency);
    std::uint32_t NewHandle();
    // A channel on the selected device holding one of its sources; 0 when none is free.
    std::uint32_t AddChannel(TEngineChannel::TKind AKind, const QString& APath, bool APrescan,
                             std::unique_ptr<TAudioDecoder> ADecoder);
    // Stops every channel that holds a source of the device.
    void StopChannelsOn(std::uint32_t ADevice);
    void StopAll();
};

// The one engine of the program.
TEngine& Engine();

} // namespace EngineState
