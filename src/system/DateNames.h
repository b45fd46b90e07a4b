#pragma once

#include <array>
#include <string>

// The day and month names used wherever dates are formatted with names. Index 0 of the day names
// is Sunday, index 0 of the month names January.
struct TDateNames {
    std::array<std::u16string, 7> ShortDayNames;
    std::array<std::u16string, 7> LongDayNames;
    std::array<std::u16string, 12> ShortMonthNames;
    std::array<std::u16string, 12> LongMonthNames;
};

// A short day name ending in a full stop loses it ("Mo." -> "Mo").
void AdjustDayNames(TDateNames& ANames);

// Short "JAN" and "MRZ" (any letter case) become "Jän" and "Mär"; the first long name "JANUAR" (any
// letter case) becomes "Jänner". Other names stay as they are.
void AdjustMonthNames(TDateNames& ANames);

// The names of the system's date settings, as the system gives them; on Linux those of the
// program's language where it is not German (the locale's whose customs it follows).
TDateNames SystemDateNames();

// Whether the program shows its dates in German: on Linux the program's language; the Windows
// glue, built without the program's language, keeps German.
bool DateNamesInGerman();

// The system's names adjusted: the short day names always, the months only in a German program
// ("Jän" is no English word).
TDateNames AdjustedDateNames();

// AdjustedDateNames, made once at the first call; start-up calls it before any window exists.
const TDateNames& FormatDateNames();
