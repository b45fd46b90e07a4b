/*
 * Builds a player with no owner, its engine on ADevice and sliding switched off.
 */
#include "schedule/SchedulePlayer.h"

std::unique_ptr<TPlayer> CreateSchedulePlayer(std::uint32_t ADevice)
{
    auto player = std::make_unique<TPlayer>(0);
    player->InitBassEngine(ADevice);
    player->SetSlidemodus(false);
    return player;
}
