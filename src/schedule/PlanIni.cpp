// The schedule's part of the settings file.
#include "schedule/Plan.h"

#include "common/Clock.h"
#include "schedule/IniFile.h"
#include "schedule/MinuteTime.h"
#include "schedule/ItemValue.h"
#include "schedule/ProgramValues.h"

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

// The item values by number, the first of equal keys winning as in a lookup; numbered from 1,
// the first missing number ends the list.
std::vector<const QString*> ItemValues(const TMemIniFile& Ini)
{
    std::size_t keys = 0;
    Ini.VisitValues(kZeitplan, [&keys](const QString&, const QString&) { ++keys; });
    // A number beyond the count of keys cannot belong to an unbroken row from 1.
    std::vector<const QString*> byNumber(keys + 1, nullptr);
    Ini.VisitValues(kZeitplan, [&byNumber](const QString& AKey, const QString& AValue) {
        const auto number = static_cast<std::size_t>(ItemNumber(AKey));
        if (number > 0 && number < byNumber.size() && !byNumber[number])
            byNumber[number] = &AValue;
    });
    std::vector<const QString*> items;
    for (std::size_t n = 1; n < byNumber.size() && byNumber[n]; ++n)
        items.push_back(byNumber[n]);
    return items;
}
} // namespace

void TPlan::LoadFromIni(const TMemIniFile& Ini)
{
    StandardSoundFilename = Ini.ReadString(kSettings, kStandardSoundFilename, QStringLiteral("Kuckucksuhr.wav"));
    SetStandardSoundModus(SoundModusFromNumber(Ini.ReadInteger(kSettings, kStandardSoundModus, 0)));
    FZeiten.clear();
    const TDateTime now = TruncToMinute(Clock::Now());
    const std::vector<const QString*> items = ItemValues(Ini);
    FZeiten.reserve(items.size());
    for (const QString* value : items) {
        const TItemValue item = ParseItemValue(*value);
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
