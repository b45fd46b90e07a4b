#pragma once

#include "common/DateTime.h"

#include <QString>
#include <QStringView>

// The minute is the unit of every due test: seconds never count.

// X with its seconds and milliseconds dropped, rebuilt from its calendar parts so that two
// readings of the same minute compare equal as doubles.
TDateTime TruncToMinute(TDateTime X);

// "hh:mm" on the 24-hour clock with ":" whatever the locale.
QString ZeitToString(TDateTime AValue);

// The calendar minute of a date-time as a whole number (minutes since the epoch of the date-time),
// for exact comparisons and differences of minutes.
qint64 MinuteIndex(TDateTime AValue);

// Minutes since midnight of a date-time's time of day (0..1439).
int MinuteOfDay(TDateTime AValue);

// Reads a time of day written as h:m or h:m:s (one or two digits each, 24-hour clock).
// Answers false and leaves AValue alone for anything else.
bool TryParseTimeOfDay(QStringView AText, TDateTime& AValue);
