#pragma once

#include "audio/LxPlayer.h"

#include <memory>

// A player as every schedule entry and the chime clock use it: no owner window, the standard
// output device of Soundcards (no sound without a device list), and no fading.
std::unique_ptr<TPlayer> CreateSchedulePlayer();

// Brings the player's volume to PlayerVolume when it differs.
void ApplyPlayerVolume(TPlayer& APlayer);
