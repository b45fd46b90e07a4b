/*
 * Converts date-times to whole minutes and reads typed times of day. Each conversion first splits
 * the value with SplitDateTime into a count of days and the milliseconds into that day, then works
 * only with the whole minutes of those milliseconds. TryParseTimeOfDay reads each field through
 * ReadField, which moves one shared position along the text.
 */
#include "schedule/MinuteTime.h"

#include <cmath>

namespace {

constexpr qint64 kMSecsPerDay = 24LL * 60 * 60 * 1000;

} // namespace

TDateTime TruncToMinute(TDateTime X)
{
    // The same value as rebuilding it with EncodeDateTime from its decoded parts.
    qint64 days = 0;
    qint64 msOfDay = 0;
    SplitDateTime(X, days, msOfDay);
    // Example: 07:05:30.250 is 25530250 ms into the day, which is 425 whole minutes, rebuilt as 7
    // h and 5 min.
    const int minutes = static_cast<int>(msOfDay / 60000);
    const double time = EncodeTime(minutes / 60, minutes % 60, 0, 0);
    const auto day = static_cast<double>(days);
    // A negative day count has the time of day subtracted rather than added, so the result keeps
    // the sign of its day part.
    return day >= 0 ? day + time : day - time;
}

QString ZeitToString(TDateTime AValue)
{
    const TDateTimeParts p = DecodeDateTime(AValue);
    return QStringLiteral("%1:%2").arg(p.Hour, 2, 10, QLatin1Char('0')).arg(p.Minute, 2, 10, QLatin1Char('0'));
}

qint64 MinuteIndex(TDateTime AValue)
{
    qint64 days = 0;
    qint64 msOfDay = 0;
    SplitDateTime(AValue, days, msOfDay);
    // Example: day 2 at 00:01 gives 2 × 1440 + 1 = 2881, so a difference of indices is a
    // difference in minutes across days.
    return days * 24 * 60 + msOfDay / 60000;
}

int MinuteOfDay(TDateTime AValue)
{
    qint64 days = 0;
    qint64 msOfDay = 0;
    SplitDateTime(AValue, days, msOfDay);
    return static_cast<int>(msOfDay / 60000);
}

namespace {

// One field of one or two digits; advances APos past it.
bool ReadField(QStringView AText, qsizetype& APos, int AMax, int& AValue)
{
    int digits = 0;
    int value = 0;
    // Up to three digits are read, so that a third digit is seen and rejected rather than left
    // behind: "123" fails instead of reading as 12.
    while (APos < AText.size() && digits < 3) {
        const QChar c = AText[APos];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
        ++digits;
        ++APos;
    }
    // A value above AMax fails, such as 24 for the hour or 60 for the minute; APos has moved by
    // then, but every caller gives up on false.
    if (digits == 0 || digits > 2 || value > AMax)
        return false;
    AValue = value;
    return true;
}

} // namespace

bool TryParseTimeOfDay(QStringView AText, TDateTime& AValue)
{
    qsizetype pos = 0;
    int hour = 0, minute = 0, second = 0;
    if (!ReadField(AText, pos, 23, hour))
        return false;
    if (pos >= AText.size() || AText[pos] != QLatin1Char(':'))
        return false;
    ++pos;
    if (!ReadField(AText, pos, 59, minute))
        return false;
    // Seconds are optional: the text may end after the minute, or go on with ':' and one more
    // field.
    if (pos < AText.size()) {
        if (AText[pos] != QLatin1Char(':'))
            return false;
        ++pos;
        if (!ReadField(AText, pos, 59, second))
            return false;
    }
    // Trailing characters fail the parse, so "7:30x" or "7:30:00:00" is rejected.
    if (pos != AText.size())
        return false;
    AValue = EncodeTime(hour, minute, second);
    return true;
}
