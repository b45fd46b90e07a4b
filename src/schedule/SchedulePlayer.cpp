#include "schedule/SchedulePlayer.h"

#include "audio/AudioEngine.h"
#include "audio/LxSoundcards.h"
#include "schedule/ProgramValues.h"

#include <algorithm>

std::unique_ptr<TPlayer> CreateSchedulePlayer()
{
    auto player = std::make_unique<TPlayer>(0);
    player->InitBassEngine(Soundcards ? Soundcards->StandardDevice() : AudioEngine::kNoSoundDevice);
    player->SetSlidemodus(false);
    return player;
}

void ApplyPlayerVolume(TPlayer& APlayer)
{
    const float volume = static_cast<float>(std::clamp(PlayerVolume, 1, 100));
    if (APlayer.MainVolume() != volume)
        APlayer.SetMainVolume(volume);
}
