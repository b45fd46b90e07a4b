#pragma once

#include "audio/AudioEngine.h"
#include "audio/EngineChannel.h"
#include "audio/LxSoundcards.h"
#include "audio/OutputDevice.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// The engine's state behind AudioEngine. Every member is used under Mutex.
//
// The sound libraries (SoundLibraries.h) are closed again while nothing sounds, so that a program
// that is silent most of the day does not keep them in memory. The refill thread closes them, under
// Mutex, only when nothing of the engine can be inside one or keep something one made:
//   - no device is open (a loopback device counts) and none is asked for or being opened
//     (Devices, ToPrepare, Preparing);
//   - no file is queued for or being opened by an opener (OpenQueue, OpensUnderway);
//   - no other call into them runs without the lock (CallsOutside: a play opening its file, the
//     runtime probe, an output given back after it was opened ahead);
//   - no channel holds a decoder.
// A device listing runs under Mutex. So every call into the libraries either holds Mutex or is
// counted before Mutex is let go; whoever adds such a call has to count it (TCallOutside). As a
// second guard, what keeps something a library made holds that library, and a held library is not
// closed. The next call opens a closed library again.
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

// Files are opened by a few opener threads, so that no caller waits on a file and a long scan does
// not hold back the sounds queued after it.
constexpr std::size_t kMaxOpeners = 4;

// A file to open for channel Handle; Ticket tells it from a later channel under the same number.
struct TOpenRequest {
    std::uint32_t Handle = 0;
    std::uint64_t Ticket = 0;
    QString Path;
    bool Prescan = false;
};

// How the opener threads read a file: its sound (as a stream, else as tracker music, AKind telling
// which; null when neither) and, later, the exact length of an MPEG file. Called without the lock.
struct TFileReader {
    std::function<std::unique_ptr<TAudioDecoder>(const QString& APath, bool APrescan, TEngineChannel::TKind& AKind)>
        Open = TEngineChannel::OpenAnyFile;
    std::function<std::int64_t(const QString& APath)> ScanLength = ScanMpegLength;
};

class TEngine {
public:
    std::mutex Mutex;
    std::condition_variable Wake;
    std::thread Thread;
    bool ThreadStop = false;
    bool ThreadWaiting = false; // asleep until a device runs again
    bool ReleaseAsked = false; // the refill thread is to look whether the libraries can go

    std::array<std::uint32_t, 4> Options{1, 1, 1, 0};
    bool NoticeClaimed = false;
    // Whether the OpenAL and decoder runtimes answer as the engine needs; replaceable like the device list.
    std::function<bool()> RuntimeProbe;

    std::map<std::uint32_t, std::unique_ptr<TOutputDevice>> Devices;
    // Real outputs the refill thread opens ahead of their first sound, and their frequencies.
    std::map<std::uint32_t, int> ToPrepare;
    std::set<std::uint32_t> Preparing; // asked for or being opened
    std::condition_variable Prepared;   // an output asked for is open, or could not be opened
    std::set<std::uint32_t> LoopbackNumbers;
    std::uint32_t Selected = AudioEngine::kNoSoundDevice;

    std::map<std::uint32_t, std::unique_ptr<TEngineChannel>> Channels;
    std::set<std::uint32_t> Sounding; // the channels the refill work has to look at
    std::uint32_t NextHandle = 1;

    // The opener threads and their work (EngineOpeners.cpp).
    std::deque<TOpenRequest> OpenQueue;
    std::vector<std::thread> Openers;
    std::size_t IdleOpeners = 0;
    int OpensUnderway = 0; // taken from the queue, not yet done (a length scan included)
    bool OpenersStop = false;
    std::uint64_t NextTicket = 1;
    std::condition_variable OpenWake;  // a request was queued, or the openers are to stop
    std::condition_variable OpensQuiet; // the queue is empty and every open underway is done
    TFileReader Reader;

    std::vector<TDeviceEntry> Catalogue;
    bool CatalogueLoaded = false;
    std::function<std::vector<TDeviceInfo>()> ListSource;
    int PoolSize = kStandardPoolSize;

    std::vector<float> Scratch; // one buffer of decoded frames, reused by every refill

    int CallsOutside = 0; // calls into the sound libraries running without the lock
    bool RuntimeAnswered = false; // the libraries answered as needed once; they stay installed

    // Null for a device that is not open, a channel that does not exist.
    TOutputDevice* DeviceOf(std::uint32_t ANumber);
    TEngineChannel* ChannelOf(std::uint32_t AHandle);
    // The device list: from the replaceable source, or "Default" and OpenAL's outputs.
    void LoadCatalogue();
    bool AnyRealDeviceRunning() const;
    // Refills the sounding channels of the loopback device ALoopback, or of every real device when
    // it is 0, and pauses real devices that have nothing left to sound. ABetweenLooks runs inside
    // each channel's step (TEngineChannel::Service).
    void Service(std::uint32_t ALoopback, const std::function<void()>& ABetweenLooks = {});
    // Gives back scratch memory a large file needed once no sounding channel needs it.
    void ShrinkScratch();
    bool AnyRealDeviceOpen() const;
    void CloseIdleRealDevices();
    // Whether nothing of the engine can be inside a sound library or keep what one made (above).
    bool LibrariesUnused() const;
    // Closes the sound libraries when they are unused and gives freed memory back to the system;
    // lets the lock go for the latter.
    void ReleaseLibrariesIfUnused(std::unique_lock<std::mutex>& ALock);
    // Has the resting refill thread close the libraries that something opened while no output was open.
    void AskForRelease();
    // The refill thread: services the real devices while one runs, sleeps otherwise.
    void RunThread();
    void StartThreadOnce();
    // Whether device ADevice is a loopback device or a listed, enabled output.
    bool DeviceUsable(std::uint32_t ADevice);
    // Opens device ADevice unless it is open and connected; false when it cannot be opened.
    bool OpenDevice(std::uint32_t ADevice, std::uint32_t AFrequency);
    // Has the refill thread open the usable real output ADevice, paused, unless it is open or being
    // opened: the libraries behind it load and the sound server answers there, not in the first play.
    void PrepareInBackground(std::uint32_t ADevice, std::uint32_t AFrequency);
    // Waits while the refill thread opens ADevice, so that a play does not open it a second time.
    void WaitWhilePreparing(std::unique_lock<std::mutex>& ALock, std::uint32_t ADevice);
    std::uint32_t NewHandle();
    // One of ADevice's sources, 0 when none is free; a paused device is woken, as it will sound.
    ALuint AcquireSourceOn(TOutputDevice& ADevice);
    // A channel on the selected device holding one of its sources; 0 when none is free.
    std::uint32_t AddChannel(TEngineChannel::TKind AKind, const QString& APath, bool APrescan,
                             std::unique_ptr<TAudioDecoder> ADecoder);
    // Stops every channel that holds a source of the device.
    void StopChannelsOn(std::uint32_t ADevice);
    // Stops the sounding channels and those still opening.
    void StopAll();

    // A channel on device ADevice (open) holding one of its sources, whose file an opener thread
    // opens; 0 when no source is free or no opener can run.
    std::uint32_t AddOpeningChannel(std::uint32_t ADevice, const QString& APath, bool APrescan);
    // Called without the lock: the openers finish the file in hand and end; the queue is dropped.
    void StopOpeners();
    // No open queued, and AHeld of those underway are all that are not done.
    bool OpensQuietBut(int AHeld) const { return OpenQueue.empty() && OpensUnderway == AHeld; }

private:
    void RunOpener();
    // On the refill thread: opens the outputs asked for, outside the lock.
    void PrepareAsked(std::unique_lock<std::mutex>& ALock);
    static int Frequency(std::uint32_t AFrequency);
    // Whether the request's channel still waits for its file (same handle, same ticket, opening).
    bool StillWaiting(const TOpenRequest& ARequest);
    void NotifyIfQuiet();
    // Under the lock: the opened file (null: it cannot be played) goes to its channel, which starts
    // when it was asked to. ADecoder stays with the caller when the channel no longer waits for it.
    // Answers whether the channel still wants the file's exact length.
    bool HandOver(const TOpenRequest& ARequest, TEngineChannel::TKind AKind, std::unique_ptr<TAudioDecoder>& ADecoder);
};

// Counts a call into the sound libraries made without the lock; made and ended under the lock.
class TCallOutside {
public:
    explicit TCallOutside(TEngine& AEngine)
        : FEngine(AEngine)
    {
        ++FEngine.CallsOutside;
    }
    ~TCallOutside() { --FEngine.CallsOutside; }
    TCallOutside(const TCallOutside&) = delete;
    TCallOutside& operator=(const TCallOutside&) = delete;

private:
    TEngine& FEngine;
};

// The one engine of the program.
TEngine& Engine();

} // namespace EngineState
