/*
 * Converts the weekday bit set to and from its settings-file form, and to shown and spoken text.
 * The file always holds the German short names of kKurz, while screen text goes through the
 * translator, so a file written in one language reads in another. Reading accepts the German short
 * and long names. RunsText groups consecutive days for both text forms, with different names and
 * joiners.
 */
#include "schedule/Wochentage.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The names the settings file holds, in every language.
const char* const kKurz[kWochentagAnzahl] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
const char16_t* const kLang[kWochentagAnzahl] = {u"Montag",  u"Dienstag", u"Mittwoch", u"Donnerstag",
                                                 u"Freitag", u"Samstag",  u"Sonntag"};

// The names shown and spoken, translated where they are used.
const char* const kKurzText[kWochentagAnzahl] = {
    QT_TRANSLATE_NOOP("Wochentage", "Mo"), QT_TRANSLATE_NOOP("Wochentage", "Di"), QT_TRANSLATE_NOOP("Wochentage", "Mi"),
    QT_TRANSLATE_NOOP("Wochentage", "Do"), QT_TRANSLATE_NOOP("Wochentage", "Fr"), QT_TRANSLATE_NOOP("Wochentage", "Sa"),
    QT_TRANSLATE_NOOP("Wochentage", "So")};
const char* const kLangText[kWochentagAnzahl] = {
    QT_TRANSLATE_NOOP("Wochentage", "Montag"),  QT_TRANSLATE_NOOP("Wochentage", "Dienstag"),
    QT_TRANSLATE_NOOP("Wochentage", "Mittwoch"), QT_TRANSLATE_NOOP("Wochentage", "Donnerstag"),
    QT_TRANSLATE_NOOP("Wochentage", "Freitag"), QT_TRANSLATE_NOOP("Wochentage", "Samstag"),
    QT_TRANSLATE_NOOP("Wochentage", "Sonntag")};

QString Text(const char* AText)
{
    return QCoreApplication::translate("Wochentage", AText);
}

// The chosen days as runs of consecutive days, a run of three or more joined by ARunJoin, shorter
// ones listed one by one.
QString RunsText(TWochentage ATage, QString (*AName)(int), const QString& ARunJoin)
{
    // No bits and all bits both give "täglich", since normalizing turns no days into every day.
    if (NormalizeWochentage(ATage) == kAlleWochentage)
        return Text(QT_TRANSLATE_NOOP("Wochentage", "täglich"));
    QStringList parts;
    int day = 0;
    while (day < kWochentagAnzahl) {
        if (!HatWochentag(ATage, day)) {
            ++day;
            continue;
        }
        int last = day;
        // A run stops at Sunday, so Sa, So, Mo is not joined across the end of the week.
        while (last + 1 < kWochentagAnzahl && HatWochentag(ATage, last + 1))
            ++last;
        // Three or more days: Mo, Di, Mi becomes "Mo–Mi". Two, such as Sa and So, stay listed one
        // by one.
        if (last - day >= 2)
            parts << AName(day) + ARunJoin + AName(last);
        else {
            for (int d = day; d <= last; ++d)
                parts << AName(d);
        }
        day = last + 1;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString WochentagKurz(int AIndex)
{
    // An index outside 0..6 gives an empty string.
    return AIndex >= 0 && AIndex < kWochentagAnzahl ? Text(kKurzText[AIndex]) : QString();
}

QString WochentagLang(int AIndex)
{
    return AIndex >= 0 && AIndex < kWochentagAnzahl ? Text(kLangText[AIndex]) : QString();
}

QString WochentagIni(int AIndex)
{
    return AIndex >= 0 && AIndex < kWochentagAnzahl ? QString::fromLatin1(kKurz[AIndex]) : QString();
}

QString WochentageText(TWochentage ATage)
{
    return RunsText(ATage, &WochentagKurz, QStringLiteral("\u2013"));
}

QString WochentageSprechtext(TWochentage ATage)
{
    return RunsText(ATage, &WochentagLang, Text(QT_TRANSLATE_NOOP("Wochentage", " bis ")));
}

QString WochentageToIni(TWochentage ATage)
{
    // Normalizing first makes no days and all days both give an empty field, which the reader
    // takes as every day again.
    const TWochentage tage = NormalizeWochentage(ATage);
    if (tage == kAlleWochentage)
        return QString();
    QStringList names;
    for (int day = 0; day < kWochentagAnzahl; ++day) {
        if (HatWochentag(tage, day))
            names << WochentagIni(day);
    }
    return names.join(QLatin1Char(','));
}

TWochentage WochentageFromIni(QStringView AText, bool* AAllKnown)
{
    TWochentage tage = kKeinWochentag;
    bool allKnown = true;
    for (const QStringView part : AText.split(QLatin1Char(','))) {
        const QStringView name = part.trimmed();
        // An empty name between commas counts as known, so "Mo,,Fr" or an empty field is all
        // known.
        bool known = name.isEmpty();
        for (int day = 0; day < kWochentagAnzahl; ++day) {
            if (name.compare(QLatin1String(kKurz[day]), Qt::CaseInsensitive) == 0
                || name.compare(QStringView(kLang[day]), Qt::CaseInsensitive) == 0) {
                // A day named twice only sets the same bit again.
                tage |= static_cast<TWochentage>(1U << day);
                known = true;
            }
        }
        allKnown = allKnown && known;
    }
    if (AAllKnown)
        *AAllKnown = allKnown;
    // A list that names no day gives every day.
    return NormalizeWochentage(tage);
}
