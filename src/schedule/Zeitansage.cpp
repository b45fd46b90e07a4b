#include "schedule/Zeitansage.h"

TZeitansage ZeitansageFromNumber(int ANumber)
{
    switch (ANumber) {
    case 1:
        return TZeitansage::zaStatt;
    case 2:
        return TZeitansage::zaNach;
    default:
        return TZeitansage::zaAus;
    }
}

QString ZeitansageText(TDateTime ANow)
{
    const TDateTimeParts parts = DecodeDateTime(ANow);
    if (parts.Minute == 0)
        return QStringLiteral("%1 Uhr").arg(parts.Hour);
    return QStringLiteral("%1 Uhr %2").arg(parts.Hour).arg(parts.Minute);
}
