#pragma once

#include "audio/LxPlayer.h"

#include <cstdint>
#include <memory>

// A player as every schedule entry and the chime clock use it: no owner window, the output device
// ADevice (no sound without one), and no fading.
std::unique_ptr<TPlayer> CreateSchedulePlayer(std::uint32_t ADevice);
