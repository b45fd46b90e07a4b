// The schedule's part of the settings file.
#include "schedule/Plan.h"

#include "common/Clock.h"
#include "schedule/Filenames.h"
#include "schedule/IniFile.h"
#include "schedule/ItemValue.h"
#include "schedule/MinuteTime.h"
#include "schedule/NotTaken.h"
#include "schedule/ProgramValues.h"
#include "schedule/SettingsSection.h"
#include "schedule/ZeitplanZusatz.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
const QString kZeitplan = QStringLiteral("Zeitplan");
const QString kZusatz = QStringLiteral("Zeitplan-Zusatz");
const QString kStandardSoundFilename = QStringLiteral("StandardSoundFilename");
const QString kStandardSoundModus = QStringLiteral("StandardSoundModus");

const QLatin1String kItemPrefix("Item");
const QLatin1String kZusatzPrefix("Eintrag");

QString ItemKey(int ANumber)
{
    return QString(kItemPrefix) + QString::number(ANumber);
}

QString ZusatzKey(int ANumber)
{
    return QString(kZusatzPrefix) + QString::number(ANumber);
}

// The number of a key APrefix followed by a number ("Item7" in any letter case gives 7), 0 for any
// other key: exactly the keys a lookup of APrefix followed by n finds.
int KeyNumber(QStringView AKey, QLatin1String APrefix)
{
    const qsizetype kPrefix = APrefix.size();
    if (AKey.size() <= kPrefix || AKey.size() > kPrefix + 9 || AKey[kPrefix] == QLatin1Char('0')
        || AKey.left(kPrefix).compare(APrefix, Qt::CaseInsensitive) != 0)
        return 0;
    int number = 0;
    for (const QChar c : AKey.mid(kPrefix)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

// The values of a section's numbered keys in the order of their numbers. Gaps in the numbering (a
// hand edit) skip nothing, and neither does a number given twice (a copied line): the section is
// written anew, numbered from 1, so a value not read here would be gone. What is read otherwise
// than the file says it goes into ANotTaken.
std::vector<const QString*> NumberedValues(const TMemIniFile& Ini, const QString& ASection, QLatin1String APrefix,
                                           QStringList& ANotTaken)
{
    std::vector<std::pair<int, const QString*>> numbered;
    bool foreign = false;
    Ini.VisitValues(ASection, [&numbered, &foreign, APrefix](const QString& AKey, const QString& AValue) {
        if (const int number = KeyNumber(AKey, APrefix); number > 0)
            numbered.emplace_back(number, &AValue);
        else
            foreign = true;
    });
    if (foreign)
        AddNotTaken(ANotTaken, QCoreApplication::translate("PlanIni", "unbekannte Zeilen in [%1]").arg(ASection));
    // Stable: of equal numbers the first in the file comes first.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& A, const auto& B) { return A.first < B.first; });
    std::vector<const QString*> items;
    items.reserve(numbered.size());
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        if (i > 0 && numbered[i].first == numbered[i - 1].first)
            AddNotTaken(ANotTaken, QCoreApplication::translate("PlanIni", "„%1%2“ mehrmals in [%3]").arg(APrefix).arg(numbered[i].first).arg(ASection));
        items.push_back(numbered[i].second);
    }
    return items;
}

// Gives each record of [Zeitplan-Zusatz] to its entry: the first entry, in the order of the items,
// with the record's time and sound that has no record yet. So with entries alike in both, the
// k-th record goes with the k-th of them. A record that finds no entry is dropped: a reader of
// the old keys alone has deleted or changed its entry, and it must not go to another one; the
// file then holds days or a text the next save loses, noted in ANotTaken.
void ApplyZusatz(const TMemIniFile& Ini, const std::vector<std::unique_ptr<TPlanzeit>>& AEntries, QStringList& ANotTaken)
{
    const std::vector<const QString*> records = NumberedValues(Ini, kZusatz, kZusatzPrefix, ANotTaken);
    if (records.empty())
        return;
    QHash<int, std::vector<std::size_t>> byMinute;
    for (std::size_t i = 0; i < AEntries.size(); ++i)
        byMinute[MinuteOfDay(AEntries[i]->Zeit())].push_back(i);
    std::vector<bool> taken(AEntries.size(), false);
    for (const QString* value : records) {
        TZusatzRecord record;
        if (!ParseZusatzRecord(*value, record)) {
            AddNotTaken(ANotTaken, QCoreApplication::translate("PlanIni", "Wochentage oder Ansagen, die sich nicht lesen ließen"));
            continue;
        }
        if (!record.AllDaysKnown)
            AddNotTaken(ANotTaken, QCoreApplication::translate("PlanIni", "unbekannte Wochentage"));
        bool found = false;
        if (const auto candidates = byMinute.constFind(record.MinuteOfDay); candidates != byMinute.cend()) {
            for (const std::size_t i : *candidates) {
                if (!taken[i] && SameFilename(AEntries[i]->Filename(), record.Filename)) {
                    taken[i] = true;
                    AEntries[i]->SetWochentage(record.Wochentage);
                    AEntries[i]->SetAnsage(record.Ansage);
                    if (record.Einmalig.Aktiv())
                        AEntries[i]->SetEinmalig(record.Einmalig);
                    AEntries[i]->SetWiederholung(record.Wiederholung);
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            AddNotTaken(ANotTaken, QCoreApplication::translate("PlanIni", "Wochentage oder Ansagen ohne passenden Eintrag"));
    }
}

bool HasZusatz(const TPlanzeit& AEntry)
{
    return AEntry.Wochentage() != kAlleWochentage || !AEntry.Ansage().isEmpty() || AEntry.IstEinmalig()
           || AEntry.Wiederholung().Aktiv();
}
} // namespace

void TPlan::LoadFromIni(const TMemIniFile& Ini, QStringList* ANotTaken)
{
    QStringList notTaken;
    if (const QString* name = Ini.FindValue(kSettings, kStandardSoundFilename); name && name->size() > kMaxNameLength)
        AddNotTaken(notTaken, QCoreApplication::translate("PlanIni", "ein Name, länger als jeder Dateiname"));
    FSound.StandardSoundFilename = Ini.ReadName(kSettings, kStandardSoundFilename, QStringLiteral("Kuckucksuhr.wav"));
    SetStandardSoundModus(SoundModusFromNumber(Ini.ReadInteger(kSettings, kStandardSoundModus, 0)));
    FZeiten.clear();
    const TDateTime now = TruncToMinute(Clock::Now());
    const std::vector<const QString*> items = NumberedValues(Ini, kZeitplan, kItemPrefix, notTaken);
    FZeiten.reserve(items.size());
    for (const QString* value : items) {
        const TItemValue item = ParseItemValue(*value);
        // No sound has such a name; the entry is damage, not the user's.
        if (item.Filename.size() > kMaxNameLength) {
            AddNotTaken(notTaken, QCoreApplication::translate("PlanIni", "ein Eintrag mit einem Soundnamen, länger als jeder Dateiname"));
            continue;
        }
        if (!ItemValueIsWhole(*value))
            AddNotTaken(notTaken, QCoreApplication::translate("PlanIni", "Einträge, die sich nicht ganz lesen ließen"));
        auto entry = std::make_unique<TPlanzeit>();
        entry->SetSound(&FSound);
        entry->SetChecked(item.Checked);
        entry->SetZeitAt(item.TimeOfDay, now);
        entry->SetFilename(item.Filename);
        FZeiten.push_back(std::move(entry));
    }
    ApplyZusatz(Ini, FZeiten, notTaken);
    Sort();
    FChanged = false;
    if (ANotTaken)
        AddNotTaken(*ANotTaken, notTaken);
}

QStringList TPlan::SectionsWrittenAnew()
{
    return {kZeitplan, kZusatz};
}

void TPlan::SaveToIni(TMemIniFile& Ini)
{
    Ini.WriteString(kSettings, kStandardSoundFilename, FSound.StandardSoundFilename);
    Ini.WriteInteger(kSettings, kStandardSoundModus, static_cast<int>(FStandardSoundModus));
    // Written from scratch, so deleted entries leave no stale higher numbers behind.
    Ini.EraseSection(kZeitplan);
    for (int i = 0; i < Count(); ++i) {
        const TPlanzeit& entry = *FZeiten[static_cast<std::size_t>(i)];
        Ini.WriteString(kZeitplan, ItemKey(i + 1), FormatItemValue(entry.Checked(), entry.Zeit(), entry.Filename()));
    }
    // After the items, and also written anew: records of deleted entries go with them.
    Ini.EraseSection(kZusatz);
    int record = 0;
    for (const auto& entry : FZeiten) {
        if (HasZusatz(*entry))
            Ini.WriteString(kZusatz, ZusatzKey(++record),
                            FormatZusatzRecord(entry->Zeit(), entry->Filename(), entry->Wochentage(), entry->Ansage(),
                                               entry->Einmalig(), entry->Wiederholung()));
    }
    FChanged = false;
}
