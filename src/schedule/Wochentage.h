#pragma once

#include <cstdint>

// The weekdays on which a schedule entry sounds, one bit each: bit 0 Monday to bit 6 Sunday, the
// order of QDate::dayOfWeek() minus one.
using TWochentage = std::uint8_t;

inline constexpr TWochentage kKeinWochentag = 0;
inline constexpr TWochentage kAlleWochentage = 0x7F;
// Monday to Friday.
inline constexpr TWochentage kWerktage = 0x1F;
