#include "audio/AudioEngine.h"

// First cut: the interface answers "nothing can be opened" until the OpenAL output is in.
namespace AudioEngine {

std::uint32_t Version() { return kVersion; }
bool Available() { return true; }
bool ClaimUnavailableNotice()
{
    static bool claimed = false;
    const bool first = !claimed;
    claimed = true;
    return first;
}
bool SetOption(TEngineOption, std::uint32_t) { return true; }
std::uint32_t Option(TEngineOption) { return 0; }
bool InitDevice(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) { return false; }
bool SelectDevice(std::uint32_t) { return false; }
std::uint32_t SelectedDevice() { return 0; }
bool DeviceDescription(std::uint32_t, TDeviceInfo&) { return false; }
std::uint32_t CreateFileStream(const QString&, std::uint32_t) { return 0; }
std::uint32_t LoadTrackerMusic(const QString&, std::uint32_t) { return 0; }
bool SetChannelVolume(std::uint32_t, float) { return false; }
bool PlayChannel(std::uint32_t, bool) { return false; }
bool StopChannel(std::uint32_t) { return false; }
bool FreeChannel(std::uint32_t) { return false; }
bool ChannelIsSounding(std::uint32_t) { return false; }
std::int64_t ChannelLength(std::uint32_t) { return -1; }
std::int64_t ChannelPosition(std::uint32_t) { return -1; }
bool Stop() { return true; }
bool Free() { return true; }

} // namespace AudioEngine
