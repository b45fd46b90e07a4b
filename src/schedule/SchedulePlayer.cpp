#include "schedule/SchedulePlayer.h"

#include "audio/AudioEngine.h"
#include "audio/LxSoundcards.h"
#include "schedule/ProgramValues.h"

#include <algorithm>

std::uint32_t StandardPlayerDevice()
{
    return Soundcards ? Soundcards->StandardDevice() : AudioEngine::kNoSoundDevice;
}

std::unique_ptr<TPlayer> CreateSchedulePlayer()
{
    return CreateSchedulePlayer(StandardPlayerDevice());
}

std::unique_ptr<TPlayer> CreateSchedulePlayer(std::uint32_t ADevice)
{
    auto player = std::make_unique<TPlayer>(0);
    player->InitBassEngine(ADevice);
    player->SetSlidemodus(false);
    return player;
}

void ApplyPlayerVolume(TPlayer& APlayer)
{
    const float volume = static_cast<float>(std::clamp(PlayerVolume, 1, 100));
    if (APlayer.MainVolume() != volume)
        APlayer.SetMainVolume(volume);
}
