// The schedule's part of the settings file.
#include "schedule/Plan.h"

#include "common/Clock.h"
#include "schedule/IniFile.h"
#include "schedule/MinuteTime.h"
#include "schedule/ItemValue.h"
#include "schedule/ProgramValues.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kZeitplan = QStringLiteral("Zeitplan");
const QString kStandardSoundFilename = QStringLiteral("StandardSoundFilename");
const QString kStandardSoundModus = QStringLiteral("StandardSoundModus");

QString ItemKey(int ANumber)
{
    return QStringLiteral("Item%1").arg(ANumber);
}

// The number of an item key ("Item7" in any letter case gives 7), 0 for any other key: exactly
// the keys a lookup of ItemKey(n) finds.
int ItemNumber(QStringView AKey)
{
    constexpr qsizetype kPrefix = 4;
    if (AKey.size() <= kPrefix || AKey.size() > kPrefix + 9 || AKey[kPrefix] == QLatin1Char('0')
        || AKey.left(kPrefix).compare(QLatin1String("Item"), Qt::CaseInsensitive) != 0)
        return 0;
    int number = 0;
    for (const QChar c : AKey.mid(kPrefix)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

// The item values in the order of their numbers, the first of equal keys winning as in a lookup.
// Gaps in the numbering (a hand edit) skip nothing: every item is read.
std::vector<const QString*> ItemValues(const TMemIniFile& Ini)
{
    std::vector<std::pair<int, const QString*>> numbered;
    Ini.VisitValues(kZeitplan, [&numbered](const QString& AKey, const QString& AValue) {
        if (const int number = ItemNumber(AKey); number > 0)
            numbered.emplace_back(number, &AValue);
    });
    // Stable: of equal numbers the first in the file comes first, and is the one kept.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const auto& A, const auto& B) { return A.first < B.first; });
    std::vector<const QString*> items;
    items.reserve(numbered.size());
    for (std::size_t i = 0; i < numbered.size(); ++i) {
        if (i == 0 || numbered[i].first != numbered[i - 1].first)
            items.push_back(numbered[i].second);
    }
    return items;
}
} // namespace

void TPlan::LoadFromIni(const TMemIniFile& Ini)
{
    StandardSoundFilename = Ini.ReadName(kSettings, kStandardSoundFilename, QStringLiteral("Kuckucksuhr.wav"));
    SetStandardSoundModus(SoundModusFromNumber(Ini.ReadInteger(kSettings, kStandardSoundModus, 0)));
    FZeiten.clear();
    const TDateTime now = TruncToMinute(Clock::Now());
    const std::vector<const QString*> items = ItemValues(Ini);
    FZeiten.reserve(items.size());
    for (const QString* value : items) {
        const TItemValue item = ParseItemValue(*value);
        // No sound has such a name; the entry is damage, not the user's.
        if (item.Filename.size() > kMaxNameLength)
            continue;
        auto entry = std::make_unique<TPlanzeit>();
        entry->SetChecked(item.Checked);
        entry->SetZeitAt(item.TimeOfDay, now);
        entry->SetFilename(item.Filename);
        FZeiten.push_back(std::move(entry));
    }
    Sort();
    FChanged = false;
}

void TPlan::SaveToIni(TMemIniFile& Ini)
{
    Ini.WriteString(kSettings, kStandardSoundFilename, StandardSoundFilename);
    Ini.WriteInteger(kSettings, kStandardSoundModus, static_cast<int>(FStandardSoundModus));
    // Written from scratch, so deleted entries leave no stale higher numbers behind.
    Ini.EraseSection(kZeitplan);
    for (int i = 0; i < Count(); ++i) {
        const TPlanzeit& entry = *FZeiten[static_cast<std::size_t>(i)];
        Ini.WriteString(kZeitplan, ItemKey(i + 1), FormatItemValue(entry.Checked(), entry.Zeit(), entry.Filename()));
    }
    FChanged = false;
}
