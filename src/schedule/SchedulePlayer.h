#pragma once

#include "audio/LxPlayer.h"

#include <cstdint>
#include <memory>

// A player as every schedule entry and the chime clock use it: no owner window, the standard
// output device of Soundcards (no sound without a device list), and no fading.
std::unique_ptr<TPlayer> CreateSchedulePlayer();
// The same on ADevice, the standard device read earlier.
std::unique_ptr<TPlayer> CreateSchedulePlayer(std::uint32_t ADevice);
// The standard output device of Soundcards; 0 without a device list.
std::uint32_t StandardPlayerDevice();

// Brings the player's volume to PlayerVolume when it differs.
void ApplyPlayerVolume(TPlayer& APlayer);
