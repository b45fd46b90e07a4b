#pragma once

#include "audio/LxSoundcards.h"

#include <QString>

#include <cstdint>

// Tickora's own audio engine: plays decoded files through OpenAL Soft. Every function may be called
// from the main thread at any time; the engine guards its state itself and keeps one refill thread
// that sleeps while nothing sounds. Channels and devices are addressed by numbers; 0 means none.
namespace AudioEngine {

// Engine version, major in the high 16 bits.
constexpr std::uint32_t kVersion = 0x00010000;

// Device numbers: 0 is "no sound" and cannot be opened; 1 is the system's default output when the
// default-device option is on; the outputs that OpenAL lists follow.
constexpr std::uint32_t kNoSoundDevice = 0;

// Flags of TDeviceInfo::flags.
constexpr std::uint32_t kDeviceEnabled = 1;
constexpr std::uint32_t kDeviceDefault = 2;

// Flags of InitDevice.
constexpr std::uint32_t kInitLatency = 0x100;

// Flags of stream and music creation.
constexpr std::uint32_t kPrescan = 0x20000;     // exact length before playing
constexpr std::uint32_t kUnicodeName = 0x80000000;
constexpr std::uint32_t kMusicRamp = 0x200;     // smooth volume changes in tracker music

enum class TEngineOption {
    eoFloatMixing,   // mix in floating point (always so)
    eoDefaultDevice, // list the system's default output as device 1
    eoNetPlaylist,   // kept for completeness: network playlists (no network streams here)
    eoNetPrebuffer   // kept for completeness: network pre-buffering
};

std::uint32_t Version();

// True when the OpenAL and decoder runtimes answer as this engine needs.
bool Available();

// The first time this answers true, later never: for a one-time notice of an unavailable engine.
bool ClaimUnavailableNotice();

bool SetOption(TEngineOption AOption, std::uint32_t AValue);
std::uint32_t Option(TEngineOption AOption);

// Readies the device for output. Answers true when the device is ready, including when it already was.
// A loopback device opens at once. A real output is checked here and opened, paused, on the
// engine's refill thread, so that the first sound (the stream creation "On" a device below) does
// not wait for the sound libraries or the sound server; a silence closes it again, with the sound
// libraries when nothing else uses them, and the next sound or set-up opens it (and them) anew.
bool InitDevice(std::uint32_t ADevice, std::uint32_t AFrequency = 44100, std::uint32_t AFlags = 0,
                std::uint32_t AWindow = 0);
// The device new channels are created on. Answers whether that device is ready (as InitDevice).
bool SelectDevice(std::uint32_t ADevice);

// The description of device ADevice (from 1); false beyond the last device.
bool DeviceDescription(std::uint32_t ADevice, TDeviceInfo& AInfo);

// A channel for the file on the selected device, 0 when it cannot be opened (also when every
// output source of the device is busy). The caller waits while the file is opened; players open
// theirs in the background (OpenFileInBackground).
std::uint32_t CreateFileStream(const QString& APath, std::uint32_t AFlags);

// A channel for the file on device ADevice, which is opened first when it is not open (as InitDevice)
// and selected, in one step with creating the channel, so that the idle close of the outputs cannot
// come between them. The channel is answered without waiting for the file: an opener thread opens
// it as a stream, else as tracker music; the exact length of an MPEG file without a length tag
// (pre-scan in AFlags) is learnt while it already plays, and the channel's length reads 0 until
// then. PlayChannel before the file is open starts it as soon as it is; StopChannel, FreeChannel,
// Stop or Free before then keep it silent. 0 when the device cannot be opened or every source is busy.
std::uint32_t OpenFileInBackground(std::uint32_t ADevice, std::uint32_t AFrequency, const QString& APath,
                                   std::uint32_t AFlags);
enum class TOpenState { osOpening, osOpen, osFailed };
// How the opening of a channel stands; osFailed for a file that can be played neither as a stream
// nor as tracker music, and for an unknown channel. Channels made otherwise read osOpen.
TOpenState ChannelOpenState(std::uint32_t AChannel);

// Linear volume 0 to 1.
bool SetChannelVolume(std::uint32_t AChannel, float AVolume);
bool PlayChannel(std::uint32_t AChannel, bool ARestart);
// Stops at once; the channel keeps its position and length but no longer holds its file or source.
bool StopChannel(std::uint32_t AChannel);
bool FreeChannel(std::uint32_t AChannel);
bool ChannelIsSounding(std::uint32_t AChannel);

// In bytes of decoded output; -1 for an unknown channel.
std::int64_t ChannelLength(std::uint32_t AChannel);
std::int64_t ChannelPosition(std::uint32_t AChannel);

// Shutdown: Stop silences every channel and pauses the outputs; Free also frees every channel and
// closes every device.
bool Stop();
bool Free();

} // namespace AudioEngine
