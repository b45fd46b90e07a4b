#pragma once

#include "audio/AudioEngine.h"

#include <QString>

#include <cstdint>

class TPlayer;

// How the schedule's sounds play: which sound is the standard one, how loud every sound is, and
// on which output device. One value per running schedule; its plan holds it.
struct TScheduleSound {
    // Bare file name of the standard sound; the settings file supplies it.
    QString StandardSoundFilename;
    // Volume of every sound in percent, 1 to 100.
    int Volume = 50;
    // The standard output device, read once the device list is loaded; none before.
    std::uint32_t Device = AudioEngine::kNoSoundDevice;

    // The standard sound's full path. Only its file-name part counts, so that whatever the
    // settings file says, the sound comes from SoundsFolder.
    QString StandardSoundPath() const;
    // Brings APlayer's volume to Volume when it differs.
    void ApplyVolume(TPlayer& APlayer) const;
};
