#pragma once

#include "audio/SoundLibraries.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <vector>

// One opened OpenAL output with its context and a pool of sources. A source is handed out only
// while a channel sounds; while none is out, the device can be paused so that no mixing thread runs.
class TOutputDevice {
public:
    // ADeviceName empty: the system's default output. ALoopback: an in-memory device rendered by the
    // caller, with the limiter off so that mixed samples are exact. Null when the device cannot open.
    static std::unique_ptr<TOutputDevice> Open(const std::string& ADeviceName, bool ALoopback, int AFrequency,
                                               int APoolSize);
    ~TOutputDevice();
    TOutputDevice(const TOutputDevice&) = delete;
    TOutputDevice& operator=(const TOutputDevice&) = delete;

    void MakeCurrent();
    bool IsLoopback() const { return FLoopback; }

    // A source ready for a new channel, 0 when every source is out. Resumes a paused device.
    ALuint AcquireSource();
    void ReleaseSource(ALuint ASource);
    int SourcesInUse() const { return static_cast<int>(FAllSources.size() - FFreeSources.size()); }

    // False once the output went away (a headset unplugged); such a device has to be opened anew.
    bool IsConnected() const;
    // Whether OpenAL keeps the sum of overlapping sounds from clipping.
    bool LimiterOn() const;

    bool IsPaused() const { return FPaused; }
    void Pause();
    void Resume();

    // Loopback only: mixes AFrames stereo float frames into AOutput.
    void Render(float* AOutput, int AFrames);

private:
    TOutputDevice() = default;

    // OpenAL stays open while the device lives.
    TOnDemandLibrary::THold FHold{SoundLibraries::OpenAl};
    ALCdevice* FDevice = nullptr;
    ALCcontext* FContext = nullptr;
    bool FLoopback = false;
    bool FPaused = false;
    bool FDirectChannels = false;
    std::vector<ALuint> FAllSources;
    std::vector<ALuint> FFreeSources;
};
