#pragma once

#include "audio/LxSoundcards.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// What tests and benchmarks need to look into the engine and drive it without a sound card; built
// into the tests and the benchmarks only, never into the program.
namespace AudioEngineTesting {

// Device number ADevice is opened as OpenAL's in-memory loopback device from now on: nothing is
// heard, the caller renders the mix. Cleared by AudioEngine::Free().
void UseLoopback(std::uint32_t ADevice);

// Mixes AFrames stereo frames on a loopback device, refilling the channels between small pieces
// as the refill thread would; answers interleaved left/right samples (empty for other devices).
// Mixing stands for time passing: files being opened are waited for first (WaitForOpens).
std::vector<float> Render(std::uint32_t ADevice, int AFrames);

// Waits until every file asked for has been opened and handed to its channel (or found unplayable)
// and every length scan after a start is done, but for what openers hold at closed gates (below);
// false when ATimeout passed first.
bool WaitForOpens(std::chrono::milliseconds ATimeout = std::chrono::seconds(30));
// While a gate is closed, an opener waits before handing over what it has, so that a stop, a new
// play, a player's end or the engine's end can be made to fall right into the opening: at the file
// gate with the opened file, at the length gate with the length learnt after the sound started.
// AudioEngine::Free lets held openers go and opens the gates they were held at.
enum class TOpenGate { ogFile, ogLength };
void SetOpenGate(TOpenGate AGate, bool AClosed);
// Waits until ACount openers wait at closed gates; false when ATimeout passed first.
bool WaitForOpensAtGate(int ACount, std::chrono::milliseconds ATimeout = std::chrono::seconds(30));
// Waits until the real outputs that set-ups asked for are opened (or found unusable) on the refill
// thread; false when ATimeout passed first.
bool WaitForPreparedOutputs(std::chrono::milliseconds ATimeout = std::chrono::seconds(30));
// Opener threads running, idle or not.
int OpenerCount();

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
// What the refill thread does after a long silence: closes every paused real output; the refill
// thread then closes the sound libraries when nothing uses them.
void CloseIdleOutputsNow();
// What the resting refill thread does, at once: closes the sound libraries when nothing uses them.
void ReleaseUnusedLibrariesNow();
// Whether any of the sound libraries is open.
bool SoundLibrariesOpen();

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
