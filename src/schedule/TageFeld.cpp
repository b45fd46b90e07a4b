/*
 * Writes and reads the days field of a schedule record, and turns one-off dates and repeats into
 * display and spoken text. TageFeldToIni joins comma-separated parts: the weekdays, or for a
 * one-off entry its date's weekday, the date and an optional done word, then the repeat.
 * TageFeldFromIni splits on commas, handles the one-off, done and repeat words itself, and hands
 * every other part to WochentageFromIni. The keywords are German and are matched ignoring case, so
 * the field reads the same in any program language. The text functions use German wording or the
 * UI locale's date format.
 */
#include "schedule/TageFeld.h"

#include "common/UiLanguage.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

const QLatin1String kEinmalig("Einmalig");
const QLatin1String kErledigt("Erledigt");
const QLatin1String kWiederholen("Wiederholen");
const QLatin1String kMin("Min");
const QLatin1String kMal("Mal");

bool SameWord(QStringView A, QLatin1String B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// "Einmalig 24.12.2026"; false for anything else.
bool ReadEinmalig(const QList<QStringView>& AWords, QDate& ADate)
{
    // Exactly two words: the keyword and a date. A date followed by anything more is rejected as a
    // whole, so the date stays invalid and the caller counts the field as not all known.
    if (AWords.size() != 2 || !SameWord(AWords[0], kEinmalig))
        return false;
    // Day and month may have one or two digits, so the written "24.12.2026" and a hand-typed
    // "1.2.2026" both read. An impossible date such as 31.2.2026 gives an invalid QDate.
    const QDate date = QDate::fromString(AWords[1].toString(), QStringLiteral("d.M.yyyy"));
    if (!date.isValid())
        return false;
    ADate = date;
    return true;
}

// "Wiederholen 5 Min 10 Mal"; false for anything else.
bool ReadWiederholen(const QList<QStringView>& AWords, TWiederholung& AValue)
{
    // Positions 0, 2 and 4 must be the keywords and 1 and 3 the numbers. "Wiederholen 5 Min"
    // without a count is rejected.
    if (AWords.size() != 5 || !SameWord(AWords[0], kWiederholen) || !SameWord(AWords[2], kMin)
        || !SameWord(AWords[4], kMal))
        return false;
    bool minutesOk = false;
    bool countOk = false;
    const int minutes = AWords[1].toInt(&minutesOk);
    const int count = AWords[3].toInt(&countOk);
    // Values out of range are rejected here, not clamped as NormalizeWiederholung does.
    // "Wiederholen 0 Min 10 Mal" leaves the repeat off and counts as unknown.
    if (!minutesOk || !countOk || minutes < kMinWiederholMinuten || minutes > kMaxWiederholMinuten
        || count < kMinWiederholAnzahl || count > kMaxWiederholAnzahl)
        return false;
    AValue = {minutes, count};
    return true;
}

QString Text(const char* AText)
{
    return QCoreApplication::translate("TageFeld", AText);
}

// The locale's own order of day, month and year, without the weekday: "March 24, 2026" (en_US),
// "24 March 2026" (en_GB); with the full year where the locale shortens it: "3/24/2026".
QString LocaleDate(const QDate& ADate, QLocale::FormatType AType)
{
    const QLocale locale = UiTimeLocale();
    QString format = locale.dateFormat(AType);
    // "dddd" must go before "ddd". Removing "ddd" first would leave a stray "d" from "dddd", which
    // prints the day number.
    format.remove(QStringLiteral("dddd"));
    format.remove(QStringLiteral("ddd"));
    // A two-digit year becomes four digits: "M/d/yy" becomes "M/d/yyyy", giving "3/24/2026". This
    // is skipped when "yyyy" is already there, because "yyyy" contains "yy" too.
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    // What the weekday leaves before or after it: ", " or " ".
    while (!format.isEmpty() && !format.front().isLetter())
        format.remove(0, 1);
    // Drops the comma or blank left when the weekday stood at the end.
    while (format.endsWith(QLatin1Char(' ')) || format.endsWith(QLatin1Char(',')))
        format.chop(1);
    return locale.toString(ADate, format);
}

} // namespace

// The interval is not clamped: 0 or 75 minutes sets Minuten to 0, which switches the repeat off.
// The count is clamped, so 150 becomes 99 and 0 becomes 1.
TWiederholung NormalizeWiederholung(TWiederholung AValue)
{
    if (AValue.Minuten < kMinWiederholMinuten || AValue.Minuten > kMaxWiederholMinuten)
        AValue.Minuten = 0;
    AValue.Anzahl = std::clamp(AValue.Anzahl, kMinWiederholAnzahl, kMaxWiederholAnzahl);
    return AValue;
}

QString DatumText(const QDate& ADate)
{
    // Always with leading zeros and a four-digit year, the form ReadEinmalig reads back.
    return ADate.toString(QStringLiteral("dd.MM.yyyy"));
}

QString TageFeldToIni(TWochentage ATage, const TEinmalig& AEinmalig, const TWiederholung& AWiederholung)
{
    QStringList parts;
    if (AEinmalig.Aktiv()) {
        // The weekday comes from dayOfWeek() 1..7 minus one. For 24.12.2026, dayOfWeek is 4,
        // giving index 3 and "Do". ATage is not written for a one-off entry.
        parts << WochentagIni(AEinmalig.Datum.dayOfWeek() - 1) << QString(kEinmalig) + QLatin1Char(' ') + DatumText(AEinmalig.Datum);
        if (AEinmalig.Erledigt)
            parts << QString(kErledigt);
    } else if (const QString days = WochentageToIni(ATage); !days.isEmpty())
        parts << days;
    if (AWiederholung.Aktiv())
        parts << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(kWiederholen)
                     .arg(AWiederholung.Minuten)
                     .arg(kMin)
                     .arg(AWiederholung.Anzahl)
                     .arg(kMal);
    // Example: Monday to Friday with a 5-minute repeat of 10 gives "Mo,Di,Mi,Do,Fr,Wiederholen 5
    // Min 10 Mal".
    return parts.join(QLatin1Char(','));
}

TWochentage TageFeldFromIni(QStringView AText, TEinmalig& AEinmalig, TWiederholung& AWiederholung, bool* AAllKnown)
{
    // Both outputs are reset first, so a field without these words gives no one-off and no repeat,
    // whatever the caller passed in.
    AEinmalig = TEinmalig();
    AWiederholung = TWiederholung();
    bool allKnown = true;
    QStringList days;
    bool erledigt = false;
    for (const QStringView part : AText.split(QLatin1Char(','))) {
        // Empty words are skipped, so doubled blanks between the words still read.
        const QList<QStringView> words = part.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() == 1 && SameWord(words[0], kErledigt))
            erledigt = true;
        else if (!words.isEmpty() && SameWord(words[0], kEinmalig))
            allKnown = ReadEinmalig(words, AEinmalig.Datum) && allKnown;
        else if (!words.isEmpty() && SameWord(words[0], kWiederholen))
            allKnown = ReadWiederholen(words, AWiederholung) && allKnown;
        else
            days << part.toString();
    }
    // "Erledigt" alone, without a date, says nothing an entry could keep.
    if (erledigt && !AEinmalig.Aktiv())
        allKnown = false;
    // A later valid date overwrites an earlier one. The done word applies to whichever date was
    // read, wherever it stood in the field.
    AEinmalig.Erledigt = erledigt && AEinmalig.Aktiv();
    bool daysKnown = true;
    // The day parts are rejoined with commas and read as a plain days field. A field holding only
    // one-off and repeat words gives an empty list, and so every day.
    const TWochentage tage = WochentageFromIni(days.join(QLatin1Char(',')), &daysKnown);
    if (AAllKnown)
        *AAllKnown = allKnown && daysKnown;
    return tage;
}

QString EinmaligText(const TEinmalig& AEinmalig)
{
    // German keeps the file's dd.MM.yyyy form; other languages use the locale's short date with a
    // four-digit year.
    const QString date = UiIsGerman() ? DatumText(AEinmalig.Datum) : LocaleDate(AEinmalig.Datum, QLocale::ShortFormat);
    return AEinmalig.Erledigt ? Text(QT_TRANSLATE_NOOP("TageFeld", "erledigt (%1)")).arg(date)
                              : Text(QT_TRANSLATE_NOOP("TageFeld", "am %1")).arg(date);
}

QString DatumSprechtext(const QDate& ADate)
{
    if (!UiIsGerman())
        return LocaleDate(ADate, QLocale::LongFormat);
    // German month names are fixed here because this branch runs only for German. The month is
    // clamped, so an invalid date, whose month() is 0, still indexes the array.
    static const char16_t* const kMonate[12] = {u"Januar", u"Februar", u"März",     u"April",   u"Mai",      u"Juni",
                                                u"Juli",   u"August",  u"September", u"Oktober", u"November", u"Dezember"};
    return QStringLiteral("%1. %2 %3")
        .arg(ADate.day())
        .arg(QString::fromUtf16(kMonate[std::clamp(ADate.month(), 1, 12) - 1]))
        .arg(ADate.year());
}

QString EinmaligSprechtext(const TEinmalig& AEinmalig)
{
    const QString date = Text(QT_TRANSLATE_NOOP("TageFeld", "am %1")).arg(DatumSprechtext(AEinmalig.Datum));
    // Once done, the spoken date is wrapped: "erledigt, am 24. Dezember 2026".
    return AEinmalig.Erledigt ? Text(QT_TRANSLATE_NOOP("TageFeld", "erledigt, %1")).arg(date) : date;
}

QString WiederholungText(const TWiederholung& AWiederholung)
{
    return AWiederholung.Aktiv() ? Text(QT_TRANSLATE_NOOP("TageFeld", ", wiederholen alle %1 Min.")).arg(AWiederholung.Minuten)
                                 : QString();
}

QString WiederholungSprechtext(const TWiederholung& AWiederholung)
{
    if (!AWiederholung.Aktiv())
        return QString();
    // A one-minute interval gets its own wording instead of "alle 1 Minuten".
    return AWiederholung.Minuten == 1 ? Text(QT_TRANSLATE_NOOP("TageFeld", ", wiederholen jede Minute"))
                                      : Text(QT_TRANSLATE_NOOP("TageFeld", ", wiederholen alle %1 Minuten")).arg(AWiederholung.Minuten);
}
