/*
 * Resolves the standard sound's path inside SoundsFolder and sets a player's main volume to the
 * schedule's volume.
 */
#include "schedule/ScheduleSound.h"

#include "audio/LxPlayer.h"
#include "schedule/Filenames.h"
#include "schedule/ProgramValues.h"

#include <algorithm>

QString TScheduleSound::StandardSoundPath() const
{
    return SoundsFolder + ExtractFileName(StandardSoundFilename);
}

void TScheduleSound::ApplyVolume(TPlayer& APlayer) const
{
    // A Volume of 0 plays at 1, and 150 plays at 100.
    const float volume = static_cast<float>(std::clamp(Volume, 1, 100));
    if (APlayer.MainVolume() != volume)
        APlayer.SetMainVolume(volume);
}
