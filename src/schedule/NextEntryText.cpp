#include "schedule/NextEntryText.h"

#include "schedule/MinuteTime.h"
#include "schedule/Plan.h"
#include "schedule/Planzeit.h"
#include "schedule/TageFeld.h"
#include "schedule/Wochentage.h"
#include "schedule/Zeitansage.h"
#include "schedule/ZeitplanZusatz.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// So many entries of one minute are named; the rest are counted.
constexpr int kMostNamed = 10;

QString Text(const char* AText)
{
    return QCoreApplication::translate("NextEntryText", AText);
}

// The entry's next due minute from ANowMinute on. Its stored moment is that minute unless it has
// passed without being looked at (the schedule moves it on at its next tick): then its next
// occurrence on a chosen day.
// A one-off entry has its date: once that has passed unsounded it comes no more (none then).
std::optional<TDateTime> DueMinute(const TPlanzeit& AEntry, TDateTime ANowMinute)
{
    if (AEntry.IstEinmalig()) {
        if (AEntry.DueMinute() >= ANowMinute)
            return AEntry.DueMinute();
        return std::nullopt;
    }
    const TDateTime stored = TruncToMinute(AEntry.Zeit());
    if (stored >= ANowMinute)
        return stored;
    TDateTime next = TruncToMinute(DateOf(ANowMinute) + TimeOf(AEntry.Zeit()));
    if (next < ANowMinute)
        next += 1.0;
    for (int step = 0; step < kWochentagAnzahl && !HatWochentag(AEntry.Wochentage(), WochentagIndex(next)); ++step)
        next += 1.0;
    return next;
}

QString DayWords(TDateTime ADue, TDateTime ANow)
{
    const auto days = std::llround(DateOf(ADue) - DateOf(ANow));
    if (days <= 0)
        return Text(QT_TRANSLATE_NOOP("NextEntryText", "heute"));
    if (days == 1)
        return Text(QT_TRANSLATE_NOOP("NextEntryText", "morgen"));
    const QString weekday = WochentagLang(WochentagIndex(ADue));
    if (days < 7)
        return Text(QT_TRANSLATE_NOOP("NextEntryText", "am %1")).arg(weekday);
    if (days == 7)
        return Text(QT_TRANSLATE_NOOP("NextEntryText", "am nächsten %1")).arg(weekday);
    // Only a one-off entry is further away than a week: its date ("am Dienstag, 24. März 2026").
    return Text(QT_TRANSLATE_NOOP("NextEntryText", "am %1, %2")).arg(weekday, DatumSprechtext(ToQDateTime(ADue).date()));
}

QString EntryWords(const TPlanzeit& AEntry)
{
    const QString text = AnsageSprechtext(AEntry.Ansage()).trimmed();
    const QString what = text.isEmpty() ? Text(QT_TRANSLATE_NOOP("NextEntryText", "Sound %1")).arg(AEntry.FilenameString()) : text;
    const QString when = AEntry.IstEinmalig() ? Text(QT_TRANSLATE_NOOP("NextEntryText", "einmalig"))
                                              : WochentageSprechtext(AEntry.Wochentage());
    return QStringLiteral("%1 (%2%3)").arg(what, when, WiederholungSprechtext(AEntry.Wiederholung()));
}

} // namespace

QString NextEntryText(const TPlan& APlan, TDateTime ANow)
{
    const TDateTime nowMinute = TruncToMinute(ANow);
    TDateTime first = 0.0;
    std::vector<const TPlanzeit*> due;
    for (int i = 0; i < APlan.Count(); ++i) {
        const TPlanzeit* entry = APlan.GetZeiten(i);
        if (!entry->KannKlingen())
            continue;
        const std::optional<TDateTime> dueMinute = DueMinute(*entry, nowMinute);
        if (!dueMinute)
            continue;
        const TDateTime minute = *dueMinute;
        if (due.empty() || MinuteIndex(minute) < MinuteIndex(first)) {
            first = minute;
            due.assign(1, entry);
        } else if (MinuteIndex(minute) == MinuteIndex(first))
            due.push_back(entry);
    }
    if (due.empty())
        return Text(QT_TRANSLATE_NOOP("NextEntryText", "Kein Eintrag des Zeitplans ist eingeschaltet."));
    QStringList named;
    for (std::size_t i = 0; i < due.size() && i < static_cast<std::size_t>(kMostNamed); ++i)
        named << EntryWords(*due[i]);
    if (due.size() > static_cast<std::size_t>(kMostNamed))
        named << Text(QT_TRANSLATE_NOOP("NextEntryText", "und %1 weitere")).arg(due.size() - kMostNamed);
    return Text(QT_TRANSLATE_NOOP("NextEntryText", "Als Nächstes %1 um %2: %3."))
        .arg(DayWords(first, ANow), ZeitansageText(first), named.join(QStringLiteral("; ")));
}
