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
QString ZeitansageText(TDateTime ANow);
