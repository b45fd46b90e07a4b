#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// A device as the audio engine describes it.
struct TDeviceInfo {
    QString name;
    QString driver;
    std::uint32_t flags = 0; // DEVICE_ENABLED, DEVICE_DEFAULT of the audio engine
};

struct TSoundDevice {
    TDeviceInfo DeviceInfo;
    std::uint32_t Device = 0; // the audio engine's device number
};

// The audio engine's output devices, with the system's standard device marked.
class TSoundcards {
public:
    TSoundcards(std::uint32_t AHnd, bool AIsRecordS);

    void LoadSoundcards(bool Msg = false);
    int Count() const { return static_cast<int>(FDevices.size()); }
    const TSoundDevice& GetDevice(int Index) const { return FDevices.at(static_cast<std::size_t>(Index)); }
    // The standard entry's device number; 0 when there is none.
    std::uint32_t StandardDevice() const;

    std::uint32_t MainWindowHandle = 0;

private:
    bool FIsRecords = false;
    std::vector<TSoundDevice> FDevices;
    int FStandardDeviceIndex = -1;
};
