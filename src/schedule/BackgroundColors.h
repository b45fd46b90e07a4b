#pragma once

#include <QString>

#include <array>

// The background colours the program knows by name. Values are colour numbers,
// red + 256 * green + 65536 * blue.
struct TBackgroundColor {
    const char* Name; // UTF-8
    int Value;
};

inline constexpr std::array<TBackgroundColor, 19> BackgroundColors{{
    {"Schwarz", 0x000000},    {"Weiß", 0xFFFFFF},      {"Gelb", 0x00FFFF},      {"Blau", 0xFF0000},
    {"Marineblau", 0x800000}, {"Himmelblau", 0xF0CAA6}, {"Blaugrün", 0x808000}, {"Grün", 0x008000},
    {"Minzgrün", 0xC0DCC0},   {"Gelbgrün", 0x00FF00},  {"Olivgrün", 0x008080}, {"Grau", 0x808080},
    {"Dunkelgrau", 0x808080}, {"Hellgrau", 0xC0C0C0},  {"Rot", 0x0000FF},       {"Purpur", 0x800080},
    {"Lila", 0xFF00FF},       {"Silber", 0xC0C0C0},    {"Braun", 0x000080},
}};

// The colour of a number of the table; a number outside it counts as 0 (black).
int BackgroundColorValue(int ANumber);
