// OpenAL's functions that the engine uses, opened on first use (see OnDemandLibrary.h).
#include "audio/SoundLibraries.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace SoundLibraries {

// The OpenAL wrappers below resolve their functions from this library name when first called.
constinit TOnDemandLibrary OpenAl("libopenal.so.1");

} // namespace SoundLibraries

using SoundLibraries::OpenAl;

extern "C" {

// This wrapper and the other void wrappers below do nothing when Real is null.
AL_API void AL_APIENTRY alBufferData(ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq)
{
    TICKORA_ON_DEMAND(OpenAl, alBufferData);
    if (Real)
        Real(buffer, format, data, size, freq);
}

AL_API void AL_APIENTRY alDeleteBuffers(ALsizei n, const ALuint* buffers)
{
    TICKORA_ON_DEMAND(OpenAl, alDeleteBuffers);
    if (Real)
        Real(n, buffers);
}

AL_API void AL_APIENTRY alDeleteSources(ALsizei n, const ALuint* sources)
{
    TICKORA_ON_DEMAND(OpenAl, alDeleteSources);
    if (Real)
        Real(n, sources);
}

AL_API void AL_APIENTRY alGenBuffers(ALsizei n, ALuint* buffers)
{
    TICKORA_ON_DEMAND(OpenAl, alGenBuffers);
    if (Real)
        Real(n, buffers);
}

AL_API void AL_APIENTRY alGenSources(ALsizei n, ALuint* sources)
{
    TICKORA_ON_DEMAND(OpenAl, alGenSources);
    if (Real)
        Real(n, sources);
}

// Without the library, the error reported is AL_INVALID_OPERATION rather than AL_NO_ERROR, so a
// check made after any call sees a failure.
AL_API ALenum AL_APIENTRY alGetError(void)
{
    TICKORA_ON_DEMAND(OpenAl, alGetError);
    return Real ? Real() : AL_INVALID_OPERATION;
}

// Without the library, value is left untouched, so a caller must initialise it before reading it.
AL_API void AL_APIENTRY alGetSourcei(ALuint source, ALenum param, ALint* value)
{
    TICKORA_ON_DEMAND(OpenAl, alGetSourcei);
    if (Real)
        Real(source, param, value);
}

// Without the library, no extension is reported as present.
AL_API ALboolean AL_APIENTRY alIsExtensionPresent(const ALchar* extname)
{
    TICKORA_ON_DEMAND(OpenAl, alIsExtensionPresent);
    return Real ? Real(extname) : AL_FALSE;
}

AL_API void AL_APIENTRY alSource3f(ALuint source, ALenum param, ALfloat value1, ALfloat value2, ALfloat value3)
{
    TICKORA_ON_DEMAND(OpenAl, alSource3f);
    if (Real)
        Real(source, param, value1, value2, value3);
}

AL_API void AL_APIENTRY alSourcePlay(ALuint source)
{
    TICKORA_ON_DEMAND(OpenAl, alSourcePlay);
    if (Real)
        Real(source);
}

AL_API void AL_APIENTRY alSourceQueueBuffers(ALuint source, ALsizei nb, const ALuint* buffers)
{
    TICKORA_ON_DEMAND(OpenAl, alSourceQueueBuffers);
    if (Real)
        Real(source, nb, buffers);
}

AL_API void AL_APIENTRY alSourceStop(ALuint source)
{
    TICKORA_ON_DEMAND(OpenAl, alSourceStop);
    if (Real)
        Real(source);
}

AL_API void AL_APIENTRY alSourceUnqueueBuffers(ALuint source, ALsizei nb, ALuint* buffers)
{
    TICKORA_ON_DEMAND(OpenAl, alSourceUnqueueBuffers);
    if (Real)
        Real(source, nb, buffers);
}

AL_API void AL_APIENTRY alSourcef(ALuint source, ALenum param, ALfloat value)
{
    TICKORA_ON_DEMAND(OpenAl, alSourcef);
    if (Real)
        Real(source, param, value);
}

AL_API void AL_APIENTRY alSourcei(ALuint source, ALenum param, ALint value)
{
    TICKORA_ON_DEMAND(OpenAl, alSourcei);
    if (Real)
        Real(source, param, value);
}

// Without the library, AL_FALSE is returned as a failed close.
ALC_API ALCboolean ALC_APIENTRY alcCloseDevice(ALCdevice* device)
{
    TICKORA_ON_DEMAND(OpenAl, alcCloseDevice);
    return Real ? Real(device) : ALC_FALSE;
}

// Without the library, no context is created and null is returned.
ALC_API ALCcontext* ALC_APIENTRY alcCreateContext(ALCdevice* device, const ALCint* attrlist)
{
    TICKORA_ON_DEMAND(OpenAl, alcCreateContext);
    return Real ? Real(device, attrlist) : nullptr;
}

ALC_API void ALC_APIENTRY alcDestroyContext(ALCcontext* context)
{
    TICKORA_ON_DEMAND(OpenAl, alcDestroyContext);
    if (Real)
        Real(context);
}

// Without the library, this reports that no context is current.
ALC_API ALCcontext* ALC_APIENTRY alcGetCurrentContext(void)
{
    TICKORA_ON_DEMAND(OpenAl, alcGetCurrentContext);
    return Real ? Real() : nullptr;
}

// Without the library, only the first value is zeroed, and only when size is positive. For
// example, with size 3, values[0] becomes 0 and values[1] and values[2] keep what they held.
ALC_API void ALC_APIENTRY alcGetIntegerv(ALCdevice* device, ALCenum param, ALCsizei size, ALCint* values)
{
    TICKORA_ON_DEMAND(OpenAl, alcGetIntegerv);
    if (Real)
        Real(device, param, size, values);
    else if (values && size > 0)
        values[0] = 0;
}

ALC_API void* ALC_APIENTRY alcGetProcAddress(ALCdevice* device, const ALCchar* funcname)
{
    TICKORA_ON_DEMAND(OpenAl, alcGetProcAddress);
    return Real ? Real(device, funcname) : nullptr;
}

// The fallback is null, not an empty string, so a caller must check it before reading.
ALC_API const ALCchar* ALC_APIENTRY alcGetString(ALCdevice* device, ALCenum param)
{
    TICKORA_ON_DEMAND(OpenAl, alcGetString);
    return Real ? Real(device, param) : nullptr;
}

ALC_API ALCboolean ALC_APIENTRY alcIsExtensionPresent(ALCdevice* device, const ALCchar* extname)
{
    TICKORA_ON_DEMAND(OpenAl, alcIsExtensionPresent);
    return Real ? Real(device, extname) : ALC_FALSE;
}

ALC_API ALCboolean ALC_APIENTRY alcMakeContextCurrent(ALCcontext* context)
{
    TICKORA_ON_DEMAND(OpenAl, alcMakeContextCurrent);
    return Real ? Real(context) : ALC_FALSE;
}

// Without the library, this null device is where a missing OpenAL first shows up as a failed open.
ALC_API ALCdevice* ALC_APIENTRY alcOpenDevice(const ALCchar* devicename)
{
    TICKORA_ON_DEMAND(OpenAl, alcOpenDevice);
    return Real ? Real(devicename) : nullptr;
}

} // extern "C"
