/*
 * Builds the clock texts that are spoken and shown. German wording is built here; other languages
 * use the UI locale's short time format, with no-break spaces made plain.
 */
#include "schedule/Zeitansage.h"

#include "common/UiLanguage.h"
#include "schedule/MinuteTime.h"

#include <QCoreApplication>
#include <QTime>

namespace {

// Newer locale data puts a narrow or plain no-break space before "AM"/"PM"; a speech synthesizer
// may read it as a sign and a braille display shows it as one.
QString Speakable(QString AText)
{
    AText.replace(QChar(0x202F), QLatin1Char(' '));
    AText.replace(QChar(0x00A0), QLatin1Char(' '));
    return AText;
}

QString LocaleTime(TDateTime AValue, bool AWithSeconds)
{
    const TDateTimeParts parts = DecodeDateTime(AValue);
    const QLocale locale = UiTimeLocale();
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // Seconds are added only when asked for, not zero and missing from the format: "h:mm" becomes
    // "h:mm:ss". Otherwise ":ss" is removed.
    if (AWithSeconds && parts.Second != 0 && !format.contains(QLatin1Char('s')))
        format.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
    else if (!AWithSeconds || parts.Second == 0)
        format.remove(QStringLiteral(":ss"));
    return Speakable(locale.toString(QTime(parts.Hour, parts.Minute, AWithSeconds ? parts.Second : 0), format));
}

} // namespace

// Any other number, negative ones too, gives zaAus.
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
    if (!UiIsGerman())
        return LocaleTime(ANow, false);
    const TDateTimeParts parts = DecodeDateTime(ANow);
    // Minutes are not padded: 0:05 gives "0 Uhr 5".
    if (parts.Minute == 0)
        return QStringLiteral("%1 Uhr").arg(parts.Hour);
    return QStringLiteral("%1 Uhr %2").arg(parts.Hour).arg(parts.Minute);
}

QString ZeitansageSatz(const QString& ATime)
{
    return QCoreApplication::translate("Zeitansage", "Es ist %1.").arg(ATime);
}

QString UhrzeitText(TDateTime AValue, bool AWithSeconds)
{
    if (!UiIsGerman())
        return LocaleTime(AValue, AWithSeconds);
    const TDateTimeParts parts = DecodeDateTime(AValue);
    // Seconds only when asked for and not zero: 14:05:30 gives "14:05:30" and 14:05:00 gives
    // "14:05".
    if (!AWithSeconds || parts.Second == 0)
        return ZeitToString(AValue);
    return QStringLiteral("%1:%2").arg(ZeitToString(AValue)).arg(parts.Second, 2, 10, QLatin1Char('0'));
}
