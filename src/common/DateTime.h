#pragma once

#include <QDateTime>

// A date-time counts days since 30 December 1899; its fraction is the time of day.
// It carries no time zone: it is the local wall-clock reading.
using TDateTime = double;

struct TDateTimeParts {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0, MSec = 0;
};

TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0, int ASecond = 0, int AMSec = 0);
TDateTime EncodeTime(int AHour, int AMinute, int ASecond = 0, int AMSec = 0);
// Whole days and milliseconds of the day. Before the zero day the fraction still counts forward from
// midnight (-1.25 is 29 December 1899, 06:00), so the two are split, not added.
void SplitDateTime(TDateTime AValue, qint64& ADays, qint64& AMSecOfDay);

// Splits a date-time into its calendar parts. Rounds to the nearest millisecond first, so that
// 07:30 stored as a double never reads back as 07:29:59.999.
TDateTimeParts DecodeDateTime(TDateTime AValue);

// Whole days of a date-time (the date alone) and its time of day, both as date-times.
TDateTime DateOf(TDateTime AValue);
TDateTime TimeOf(TDateTime AValue);

TDateTime FromQDateTime(const QDateTime& AValue);
QDateTime ToQDateTime(TDateTime AValue);

// One minute and one day as date-time spans.
inline constexpr double OneMinute = 1.0 / (24.0 * 60.0);
inline constexpr double OneDay = 1.0;
