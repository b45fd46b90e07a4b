#pragma once

#include "audio/LxSoundcards.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// What tests and benchmarks need to look into the engine and drive it without a sound card.
namespace AudioEngineTesting {

// Device number ADevice is opened as OpenAL's in-memory loopback device from now on: nothing is
// heard, the caller renders the mix. Cleared by AudioEngine::Free().
void UseLoopback(std::uint32_t ADevice);

// Mixes AFrames stereo frames on a loopback device, refilling the channels between small pieces
// as the refill thread would; answers interleaved left/right samples (empty for other devices).
std::vector<float> Render(std::uint32_t ADevice, int AFrames);

// What a real device does on its own: mixes AFrames stereo frames on loopback device ADevice
// without the engine's lock and without refilling, as an output's mixer runs beside the engine.
std::vector<float> MixWithoutRefill(std::uint32_t ADevice, int AFrames);
// One refill pass over the channels of loopback device ADevice, as the refill thread makes one.
void RefillNow(std::uint32_t ADevice);

// The next refill step on loopback device ADevice mixes AFrames more between its two looks at a
// source, where a real device's mixer may move on; TakeMixedInsideRefill answers what they sounded.
void MixInsideNextRefill(std::uint32_t ADevice, int AFrames);
std::vector<float> TakeMixedInsideRefill();

// The refill work's scratch memory in bytes.
std::size_t RefillScratchBytes();

// Replaces the device list the engine reports (numbers from 1); an empty function restores OpenAL's.
void SetDeviceListSource(std::function<std::vector<TDeviceInfo>()> ASource);

// Sources per device for devices opened from now on; 0 restores the standard size.
void SetSourcePoolSize(int ASize);
int StandardSourcePoolSize();

// The engine answers "not available" while set.
void SetUnavailable(bool AUnavailable);
// The one-time notice may be given again.
void ResetUnavailableNotice();

// One pass of the refill thread's work, at once.
void ServiceNow();
// What the refill thread does after a long silence: closes every paused real output.
void CloseIdleOutputsNow();

int ChannelCount();
// Decoded frames waiting in the channel's OpenAL buffers.
int BufferedFrames(std::uint32_t AChannel);
int OpenFileCount();
int SourcesInUse(std::uint32_t ADevice);
bool DeviceIsOpen(std::uint32_t ADevice);
bool DeviceIsPaused(std::uint32_t ADevice);
bool DeviceLimiterOn(std::uint32_t ADevice);
// Whether the refill thread is waiting for work rather than running.
bool RefillThreadIdle();

} // namespace AudioEngineTesting
