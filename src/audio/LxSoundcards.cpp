/*
 * Lists the engine's enabled output devices by number and marks the first one flagged as default
 * as the standard device. A recording list stays empty, so StandardDevice returns kNoSoundDevice
 * for it.
 */
#include "audio/LxSoundcards.h"

#include "audio/AudioEngine.h"

TSoundcards::TSoundcards(std::uint32_t AHnd, bool AIsRecordS)
    : MainWindowHandle(AHnd)
    , FIsRecords(AIsRecordS)
{
}

void TSoundcards::LoadSoundcards(bool /*Msg*/)
{
    // The engine has no recording side: a recording list stays empty.
    std::vector<TSoundDevice> devices;
    int standardIndex = -1;
    if (!FIsRecords) {
        AudioEngine::SetOption(AudioEngine::TEngineOption::eoDefaultDevice, 1);
        TDeviceInfo info;
        // Numbering starts at 1, and the loop stops at the first number the engine cannot
        // describe.
        for (std::uint32_t number = 1; AudioEngine::DeviceDescription(number, info); ++number) {
            if (!(info.flags & AudioEngine::kDeviceEnabled))
                continue;
            devices.push_back(TSoundDevice{info, number});
            if (standardIndex < 0 && (info.flags & AudioEngine::kDeviceDefault))
                standardIndex = static_cast<int>(devices.size()) - 1;
        }
    }
    FDevices = std::move(devices);
    // This is an index into FDevices, not a device number. For example, if device 1 is disabled
    // and device 3 is the default, device 3 sits at index 1.
    FStandardDeviceIndex = standardIndex;
}

std::uint32_t TSoundcards::StandardDevice() const
{
    if (FStandardDeviceIndex < 0)
        return AudioEngine::kNoSoundDevice;
    return FDevices[static_cast<std::size_t>(FStandardDeviceIndex)].Device;
}
