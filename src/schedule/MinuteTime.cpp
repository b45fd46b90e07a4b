#include "schedule/MinuteTime.h"

TDateTime TruncToMinute(TDateTime X)
{
    const TDateTimeParts p = DecodeDateTime(X);
    return EncodeDateTime(p.Year, p.Month, p.Day, p.Hour, p.Minute);
}

QString ZeitToString(TDateTime AValue)
{
    const TDateTimeParts p = DecodeDateTime(AValue);
    return QStringLiteral("%1:%2").arg(p.Hour, 2, 10, QLatin1Char('0')).arg(p.Minute, 2, 10, QLatin1Char('0'));
}

int MinuteOfDay(TDateTime AValue)
{
    const TDateTimeParts p = DecodeDateTime(AValue);
    return p.Hour * 60 + p.Minute;
}

namespace {

// One field of one or two digits; advances APos past it.
bool ReadField(QStringView AText, qsizetype& APos, int AMax, int& AValue)
{
    int digits = 0;
    int value = 0;
    while (APos < AText.size() && digits < 3) {
        const QChar c = AText[APos];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        value = value * 10 + (c.unicode() - '0');
        ++digits;
        ++APos;
    }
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
    if (pos < AText.size()) {
        if (AText[pos] != QLatin1Char(':'))
            return false;
        ++pos;
        if (!ReadField(AText, pos, 59, second))
            return false;
    }
    if (pos != AText.size())
        return false;
    AValue = EncodeTime(hour, minute, second);
    return true;
}
