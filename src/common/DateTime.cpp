/*
 * Converts between TDateTime doubles and calendar parts, counting days by Julian day number from
 * 30 December 1899. SplitDateTime separates whole days from the rounded milliseconds of the day,
 * and decoding builds on that. Encoding subtracts the time for days before zero, so the two
 * directions agree.
 */
#include "common/DateTime.h"

#include <cmath>

namespace {

// Computed once at static initialisation, through QDate.
const qint64 kJulianDayOfZero = QDate(1899, 12, 30).toJulianDay();
constexpr qint64 kMSecsPerDay = 24LL * 60 * 60 * 1000;

} // namespace

void SplitDateTime(TDateTime AValue, qint64& ADays, qint64& AMSecOfDay)
{
    const double days = std::trunc(AValue);
    ADays = static_cast<qint64>(days);
    // Example: -1.25 gives days -1 and 0.25 of a day, 21600000 ms, which is 06:00 on 29 December
    // 1899.
    AMSecOfDay = std::llround(std::fabs(AValue - days) * kMSecsPerDay);
    // Rounding can reach a full day: 0.9999999999 rounds to 86400000 ms and becomes the next day
    // at 0 ms. For negative values it moves one day further from zero.
    if (AMSecOfDay >= kMSecsPerDay) {
        AMSecOfDay -= kMSecsPerDay;
        ADays += (AValue < 0) ? -1 : 1;
    }
}

TDateTime EncodeTime(int AHour, int AMinute, int ASecond, int AMSec)
{
    return (((AHour * 60.0 + AMinute) * 60.0 + ASecond) * 1000.0 + AMSec) / kMSecsPerDay;
}

TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond, int AMSec)
{
    const double days = static_cast<double>(QDate(AYear, AMonth, ADay).toJulianDay() - kJulianDayOfZero);
    const double time = EncodeTime(AHour, AMinute, ASecond, AMSec);
    // Before the zero day the fraction still counts forward in time of day.
    return days >= 0 ? days + time : days - time;
}

TDateTimeParts DecodeDateTime(TDateTime AValue)
{
    qint64 day = 0, msOfDay = 0;
    SplitDateTime(AValue, day, msOfDay);
    const QDate date = QDate::fromJulianDay(kJulianDayOfZero + day);
    TDateTimeParts p;
    p.Year = date.year();
    p.Month = date.month();
    p.Day = date.day();
    p.Hour = static_cast<int>(msOfDay / 3600000);
    p.Minute = static_cast<int>(msOfDay / 60000 % 60);
    p.Second = static_cast<int>(msOfDay / 1000 % 60);
    p.MSec = static_cast<int>(msOfDay % 1000);
    return p;
}

TDateTime DateOf(TDateTime AValue)
{
    // trunc goes toward zero, so -1.25 becomes -1, matching SplitDateTime.
    return std::trunc(AValue);
}

TDateTime TimeOf(TDateTime AValue)
{
    return std::fabs(AValue - std::trunc(AValue));
}

TDateTime FromQDateTime(const QDateTime& AValue)
{
    const QDate d = AValue.date();
    const QTime t = AValue.time();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

QDateTime ToQDateTime(TDateTime AValue)
{
    const TDateTimeParts p = DecodeDateTime(AValue);
    return QDateTime(QDate(p.Year, p.Month, p.Day), QTime(p.Hour, p.Minute, p.Second, p.MSec));
}
