#pragma once

#include <QColor>

// Colours are stored as the platform's colour numbers, red + 256 * green + 65536 * blue. Numbers
// with the high byte $FF name one of the system's colours by its index in the low byte.
inline constexpr int clWindowText = static_cast<int>(0xFF000008u);
inline constexpr int clWindow = static_cast<int>(0xFF000005u);
inline constexpr int clBtnFace = static_cast<int>(0xFF00000Fu);

// The colour a number stands for; system colours come from the application's palette.
QColor ColorFromNumber(int AColor);
// The number of a plain colour (alpha ignored).
int NumberFromColor(const QColor& AColor);
