#include "schedule/Wochentage.h"

#include <QStringList>

namespace {

const char* const kKurz[kWochentagAnzahl] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
const char16_t* const kLang[kWochentagAnzahl] = {u"Montag",  u"Dienstag", u"Mittwoch", u"Donnerstag",
                                                 u"Freitag", u"Samstag",  u"Sonntag"};

// The chosen days as runs of consecutive days, a run of three or more joined by ARunJoin, shorter
// ones listed one by one.
QString RunsText(TWochentage ATage, QString (*AName)(int), const QString& ARunJoin)
{
    if (NormalizeWochentage(ATage) == kAlleWochentage)
        return QStringLiteral("täglich");
    QStringList parts;
    int day = 0;
    while (day < kWochentagAnzahl) {
        if (!HatWochentag(ATage, day)) {
            ++day;
            continue;
        }
        int last = day;
        while (last + 1 < kWochentagAnzahl && HatWochentag(ATage, last + 1))
            ++last;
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
    return AIndex >= 0 && AIndex < kWochentagAnzahl ? QString::fromLatin1(kKurz[AIndex]) : QString();
}

QString WochentagLang(int AIndex)
{
    return AIndex >= 0 && AIndex < kWochentagAnzahl ? QString::fromUtf16(kLang[AIndex]) : QString();
}

QString WochentageText(TWochentage ATage)
{
    return RunsText(ATage, &WochentagKurz, QStringLiteral("\u2013"));
}

QString WochentageSprechtext(TWochentage ATage)
{
    return RunsText(ATage, &WochentagLang, QStringLiteral(" bis "));
}

QString WochentageToIni(TWochentage ATage)
{
    const TWochentage tage = NormalizeWochentage(ATage);
    if (tage == kAlleWochentage)
        return QString();
    QStringList names;
    for (int day = 0; day < kWochentagAnzahl; ++day) {
        if (HatWochentag(tage, day))
            names << WochentagKurz(day);
    }
    return names.join(QLatin1Char(','));
}

TWochentage WochentageFromIni(QStringView AText, bool* AAllKnown)
{
    TWochentage tage = kKeinWochentag;
    bool allKnown = true;
    for (const QStringView part : AText.split(QLatin1Char(','))) {
        const QStringView name = part.trimmed();
        bool known = name.isEmpty();
        for (int day = 0; day < kWochentagAnzahl; ++day) {
            if (name.compare(QLatin1String(kKurz[day]), Qt::CaseInsensitive) == 0
                || name.compare(QStringView(kLang[day]), Qt::CaseInsensitive) == 0) {
                tage |= static_cast<TWochentage>(1U << day);
                known = true;
            }
        }
        allKnown = allKnown && known;
    }
    if (AAllKnown)
        *AAllKnown = allKnown;
    return NormalizeWochentage(tage);
}
