// The schedule's part of the settings file.
#include "schedule/Plan.h"

#include "common/Clock.h"
#include "schedule/IniFile.h"
#include "schedule/MinuteTime.h"
#include "schedule/ItemValue.h"
#include "schedule/ProgramValues.h"

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kZeitplan = QStringLiteral("Zeitplan");
const QString kStandardSoundFilename = QStringLiteral("StandardSoundFilename");
const QString kStandardSoundModus = QStringLiteral("StandardSoundModus");

QString ItemKey(int ANumber)
{
    return QStringLiteral("Item%1").arg(ANumber);
}
} // namespace

void TPlan::LoadFromIni(const TMemIniFile& Ini)
{
    StandardSoundFilename = Ini.ReadString(kSettings, kStandardSoundFilename, QStringLiteral("Kuckucksuhr.wav"));
    SetStandardSoundModus(SoundModusFromNumber(Ini.ReadInteger(kSettings, kStandardSoundModus, 0)));
    FZeiten.clear();
    const TDateTime now = TruncToMinute(Clock::Now());
    // Numbered from 1; the first missing number ends the list.
    for (int n = 1; n > 0; ++n) {
        const QString* value = Ini.FindValue(kZeitplan, ItemKey(n));
        if (!value)
            break;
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
