#pragma once

#include "common/DateTime.h"

#include <QString>

// Whether the chime says the time, stored in the settings file as its number.
enum class TZeitansage : int {
    zaAus = 0,  // the chime alone
    zaStatt = 1, // the time spoken instead of the chime; the chime only when no speech took it
    zaNach = 2   // the chime, then the time once the chime's sound has ended
};

// The choice of a stored number; anything outside 0 to 2 is zaAus.
TZeitansage ZeitansageFromNumber(int ANumber);

// ANow's time of day as it is said in German: "15 Uhr 30", "15 Uhr" at the full hour, "0 Uhr 5"
// just after midnight. Digits, not words: the speech synthesizer reads them in its own language
// ("fünfzehn Uhr dreißig"), and a braille display shows them short.
// In any other language as the locale writes a time: "3:30 PM" (en_US, "3:00 PM" at the full
// hour), "15:30" (en_GB); with plain spaces, which every synthesizer and braille table knows.
QString ZeitansageText(TDateTime ANow);
// The sentence said when asked, of a ZeitansageText: "Es ist 15 Uhr 30." / "It is 3:30 PM."
QString ZeitansageSatz(const QString& ATime);

// A clock time inside a sentence ("endet um 14:05"): "hh:mm" in German, with ":ss" when
// AWithSeconds and the seconds are not zero; the locale's short time in any other language
// ("2:05 PM", "2:05:30 PM").
QString UhrzeitText(TDateTime AValue, bool AWithSeconds = false);
