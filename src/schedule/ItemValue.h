#pragma once

#include "common/DateTime.h"

#include <QString>
#include <QStringView>

// A schedule entry as the settings file holds it: "1 | 07:30 | Kuckucksuhr.wav".
struct TItemValue {
    bool Checked = false;
    TDateTime TimeOfDay = 0.0; // 00:00 when the time is missing or unreadable
    QString Filename;          // empty: the standard sound
};

// Reads an item as far as it goes: words are the runs of characters other than "|", each
// trimmed; the first is the active mark ("1" active, anything else inactive), the second the
// time, the third the file name; further words are ignored.
TItemValue ParseItemValue(QStringView AValue);

// Whether ParseItemValue takes all that AValue says: an active mark "0" or "1", a time it can read,
// at most a file name after them. Anything else is read as far as it goes, and a save writes back
// only what was read.
bool ItemValueIsWhole(QStringView AValue);

// Whether an item carries AFilename back exactly: not a "|" (it ends the word), nor a "\" (it
// counts as a folder separator), nor a line break, nor a blank or control character at either end
// (reading trims them). The item format is read by old files and other installations, so it
// stays as it is; names it cannot hold are not offered.
bool ItemCanHoldFilename(QStringView AFilename);

// "%d | %s | %s": active mark, "hh:mm" of AZeit, file name.
QString FormatItemValue(bool AChecked, TDateTime AZeit, const QString& AFilename);
