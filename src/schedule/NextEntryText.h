#pragma once

#include "common/DateTime.h"

#include <QString>

class TPlan;

// The next entry due, in words to be spoken and printed, for ANow (the clock's local date-time):
// "Als Nächstes heute um 7 Uhr 30: Tabletten nehmen (Montag bis Freitag)." The day is "heute",
// "morgen" or the weekday; each entry is named by its text, or by its sound when it has none, with
// its days; entries due in the same minute are named together. Without an active entry a sentence
// that says so.
QString NextEntryText(const TPlan& APlan, TDateTime ANow);
