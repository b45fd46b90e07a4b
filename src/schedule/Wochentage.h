#pragma once

#include "common/DateTime.h"

#include <QString>
#include <QStringView>

#include <cstdint>

// The weekdays on which a schedule entry sounds, one bit each: bit 0 Monday to bit 6 Sunday, the
// order of QDate::dayOfWeek() minus one.
using TWochentage = std::uint8_t;

inline constexpr TWochentage kKeinWochentag = 0;
inline constexpr TWochentage kAlleWochentage = 0x7F;
// Monday to Friday.
inline constexpr TWochentage kWerktage = 0x1F;
inline constexpr int kWochentagAnzahl = 7;

// The weekday of a date-time, 0 Monday to 6 Sunday.
inline int WochentagIndex(TDateTime AValue)
{
    // Day 0, 30 December 1899, was a Saturday (index 5).
    const auto days = static_cast<long long>(DateOf(AValue));
    return static_cast<int>(((days + 5) % 7 + 7) % 7);
}

inline bool HatWochentag(TWochentage ATage, int AIndex)
{
    return (ATage >> AIndex) & 1U;
}

// Only the seven day bits; none at all means every day, so that no entry is silenced for good.
inline TWochentage NormalizeWochentage(TWochentage ATage)
{
    const auto tage = static_cast<TWochentage>(ATage & kAlleWochentage);
    return tage == kKeinWochentag ? kAlleWochentage : tage;
}

// "Mo" .. "So" and "Montag" .. "Sonntag" for 0 Monday .. 6 Sunday, in the program's language
// ("Mon", "Monday").
QString WochentagKurz(int AIndex);
QString WochentagLang(int AIndex);
// The short name the settings file holds, German in every language: "Mo" .. "So".
QString WochentagIni(int AIndex);

// The days as the schedule list shows them (in the program's language): "täglich" for every day, a run of three or more days
// in a row from Monday to Sunday as "Mo–Fr", others separated by commas ("Sa, So", "Mo, Mi, Fr").
QString WochentageText(TWochentage ATage);
// The same in words a screen reader speaks well: "täglich", "Montag bis Freitag", "Samstag, Sonntag".
QString WochentageSprechtext(TWochentage ATage);

// The days as the settings file holds them: the short names separated by commas ("Mo,Di,Fr"),
// empty for every day.
QString WochentageToIni(TWochentage ATage);
// Reads such a list: short or full names ("Mo", "Montag") ignoring case and blanks, separated by commas; unknown names are
// ignored; a list that names no day at all means every day. AAllKnown, when given, tells whether
// every name was a day (empty names between commas count as none).
TWochentage WochentageFromIni(QStringView AText, bool* AAllKnown = nullptr);
