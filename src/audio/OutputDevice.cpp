/*
 * Opens an OpenAL output, either the system's device or a loopback device that the caller renders,
 * and builds a context whose sources are all stereo. At open it generates a pool of sources.
 * FAllSources owns every source so that the destructor can delete them. FFreeSources is a stack:
 * AcquireSource pops from its back and ReleaseSource pushes onto it. A real device is paused while
 * idle, and AcquireSource resumes it. Extension functions are looked up by name each time they are
 * needed.
 */
#include "audio/OutputDevice.h"

#include <AL/alext.h>
#include <AL/efx.h>

namespace {

template <typename T>
T DeviceFunction(ALCdevice* ADevice, const char* AName)
{
    // alcGetProcAddress returns an untyped pointer, so it is cast to the extension's function
    // type; every caller checks it for null before calling.
    return reinterpret_cast<T>(alcGetProcAddress(ADevice, AName));
}

} // namespace

std::unique_ptr<TOutputDevice> TOutputDevice::Open(const std::string& ADeviceName, bool ALoopback, int AFrequency,
                                                   int APoolSize)
{
    // The object exists before anything opens, so every early return destroys it, and the
    // destructor closes only what was opened.
    std::unique_ptr<TOutputDevice> device(new TOutputDevice);
    device->FLoopback = ALoopback;
    if (ALoopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            return nullptr;
        // There is no device yet, so the loopback entry point is looked up with a null device.
        auto openLoopback = DeviceFunction<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
        if (!openLoopback)
            return nullptr;
        device->FDevice = openLoopback(nullptr);
    } else {
        // An empty name becomes nullptr, which asks OpenAL for the default output.
        device->FDevice = alcOpenDevice(ADeviceName.empty() ? nullptr : ADeviceName.c_str());
    }
    if (!device->FDevice)
        return nullptr;

    // Stereo sources throughout: every decoder delivers stereo.
    std::vector<ALCint> attributes{ALC_FREQUENCY, AFrequency, ALC_MONO_SOURCES, 0, ALC_STEREO_SOURCES, APoolSize,
                                   ALC_MAX_AUXILIARY_SENDS, 0};
    // Loopback output is fixed to stereo float to match Render's float buffer. HRTF and the
    // limiter are off, so the mixed samples are not reshaped.
    if (ALoopback) {
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                             ALC_FLOAT_SOFT, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT,
                                             ALC_FALSE});
    } else {
        // Overlapping sounds must not clip on a real output.
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
    }
    // This is the terminating zero of the attribute list, so it must come after every insert.
    attributes.push_back(0);
    device->FContext = alcCreateContext(device->FDevice, attributes.data());
    if (!device->FContext)
        return nullptr;
    // alIsExtensionPresent asks the current context, so this context must be made current first.
    device->MakeCurrent();
    device->FDirectChannels = alIsExtensionPresent("AL_SOFT_direct_channels");

    device->FAllSources.resize(static_cast<std::size_t>(APoolSize));
    // Clears any earlier error, so that the check below reflects alGenSources alone.
    alGetError();
    alGenSources(APoolSize, device->FAllSources.data());
    if (alGetError() != AL_NO_ERROR) {
        // Fewer sources than asked: take them one by one as far as the device allows.
        device->FAllSources.clear();
        // For example, if 32 are asked for and the device allows 24, the batch call fails, and
        // this loop keeps 24 and stops at the 25th.
        for (int i = 0; i < APoolSize; ++i) {
            ALuint source = 0;
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR)
                break;
            device->FAllSources.push_back(source);
        }
    }
    // Filled in reverse, so back(), which AcquireSource pops, yields the first generated source
    // first.
    device->FFreeSources.assign(device->FAllSources.rbegin(), device->FAllSources.rend());

    // Nothing sounds yet.
    if (!ALoopback)
        device->Pause();
    // A loopback device is never paused, because it only mixes when Render is called.
    return device;
}

TOutputDevice::~TOutputDevice()
{
    if (FContext) {
        // Sources are deleted while their context is current, the context is released before it is
        // destroyed, and the device closes last. FHold outlives this body, so the library stays
        // loaded for these calls.
        MakeCurrent();
        if (!FAllSources.empty())
            alDeleteSources(static_cast<ALsizei>(FAllSources.size()), FAllSources.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(FContext);
    }
    if (FDevice)
        alcCloseDevice(FDevice);
}

void TOutputDevice::MakeCurrent()
{
    if (alcGetCurrentContext() != FContext)
        alcMakeContextCurrent(FContext);
}

ALuint TOutputDevice::AcquireSource()
{
    // 0 means the pool is empty. ReleaseSource ignores 0, so a caller can hand back whatever it
    // got.
    if (FFreeSources.empty())
        return 0;
    const ALuint source = FFreeSources.back();
    FFreeSources.pop_back();
    // Resumes first so that a device paused while idle mixes the new channel.
    Resume();
    MakeCurrent();
    // Clears what the previous user may have left: no buffer and no looping. The source sits
    // listener-relative at the origin with no rolloff, so distance never lowers it, and pitch is
    // back to 1.
    alSourcei(source, AL_BUFFER, 0);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    alSourcef(source, AL_PITCH, 1);
    // Stereo straight to the speakers: no panning law lowers the level.
    if (FDirectChannels)
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    return source;
}

void TOutputDevice::ReleaseSource(ALuint ASource)
{
    if (ASource == 0)
        return;
    MakeCurrent();
    // The source is stopped before its buffer is detached.
    alSourceStop(ASource);
    alSourcei(ASource, AL_BUFFER, 0);
    FFreeSources.push_back(ASource);
}

bool TOutputDevice::IsConnected() const
{
    // A loopback device, or one without the disconnect extension, always counts as connected.
    if (FLoopback || !alcIsExtensionPresent(FDevice, "ALC_EXT_disconnect"))
        return true;
    ALCint connected = ALC_TRUE;
    // If the query leaves the value untouched, it stays ALC_TRUE and the device counts as
    // connected.
    alcGetIntegerv(FDevice, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

bool TOutputDevice::LimiterOn() const
{
    ALCint limiter = ALC_FALSE;
    alcGetIntegerv(FDevice, ALC_OUTPUT_LIMITER_SOFT, 1, &limiter);
    return limiter != ALC_FALSE;
}

void TOutputDevice::Pause()
{
    if (FLoopback || FPaused)
        return;
    if (alcIsExtensionPresent(FDevice, "ALC_SOFT_pause_device")) {
        if (auto pause = DeviceFunction<LPALCDEVICEPAUSESOFT>(FDevice, "alcDevicePauseSOFT")) {
            pause(FDevice);
            // FPaused is set only when the pause function was found. A device without it keeps
            // running, and Resume then has nothing to undo.
            FPaused = true;
        }
    }
}

void TOutputDevice::Resume()
{
    if (!FPaused)
        return;
    if (auto resume = DeviceFunction<LPALCDEVICERESUMESOFT>(FDevice, "alcDeviceResumeSOFT"))
        resume(FDevice);
    // Cleared even without the resume function, so that the device is not left marked as paused.
    FPaused = false;
}

void TOutputDevice::Render(float* AOutput, int AFrames)
{
    // AFrames counts stereo frames, so AOutput must hold 2 * AFrames floats, in the float format
    // set in Open.
    if (!FLoopback || AFrames <= 0)
        return;
    auto render = DeviceFunction<LPALCRENDERSAMPLESSOFT>(FDevice, "alcRenderSamplesSOFT");
    if (render)
        render(FDevice, AOutput, AFrames);
}
