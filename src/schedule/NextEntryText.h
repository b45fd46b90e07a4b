#pragma once

#include "common/DateTime.h"

#include <QString>

class TPlan;

// The next entry due, in words to be spoken and printed, for ANow (the clock's local date-time):
// "Als Nächstes heute um 7 Uhr 30: Tabletten nehmen (Montag bis Freitag)." The day is "heute",
// "morgen" or the weekday (with the date when a one-off entry is more than a week away); each entry
// is named by its text, or by its sound when it has none, with its days ("einmalig" for a one-off
// entry) and its repeat; entries due in the same minute are named together. A one-off entry that has
// sounded or whose moment passed unsounded comes no more. Without an entry to come a sentence that
// says so.
QString NextEntryText(const TPlan& APlan, TDateTime ANow);
