/*
 * Reads and writes the chime's quiet hours and spoken-time choice in the settings section of an
 * in-memory ini file. Loading falls back to a default TRuhezeit's times for keys that are missing
 * or unreadable. Saving writes the times back as zero-padded "hh:mm", the form the load accepts,
 * so a load after a save gives the same minutes.
 */
#include "schedule/ChimeSettings.h"

#include "schedule/IniFile.h"
#include "schedule/MinuteTime.h"
#include "schedule/SettingsSection.h"

namespace {
const QString kRuhezeit = QStringLiteral("Ruhezeit");
const QString kVon = QStringLiteral("RuhezeitVon");
const QString kBis = QStringLiteral("RuhezeitBis");
const QString kZeitansage = QStringLiteral("Zeitansage");

// "hh:mm" (seconds, if any, are dropped); anything else gives ADefault.
int ReadMinuteOfDay(const TMemIniFile& AIni, const QString& AKey, int ADefault)
{
    TDateTime time = 0;
    if (!TryParseTimeOfDay(AIni.ReadString(kSettings, AKey, QString()).trimmed(), time))
        return ADefault;
    return MinuteOfDay(time);
}

QString MinuteOfDayText(int AMinuteOfDay)
{
    // For example, 420 gives "07:00": 420 / 60 = 7 and 420 % 60 = 0, each padded to two digits.
    return QStringLiteral("%1:%2")
        .arg(AMinuteOfDay / 60, 2, 10, QLatin1Char('0'))
        .arg(AMinuteOfDay % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

void TChimeSettings::LoadFromIni(const TMemIniFile& Ini)
{
    // A default-built TRuhezeit supplies the times that a missing or unreadable key falls back to.
    const TRuhezeit defaults;
    // Only 1 switches the quiet hours on: a value that is no choice leaves the chime as it was.
    Ruhezeit.Aktiv = Ini.ReadInteger(kSettings, kRuhezeit, 0) == 1;
    Ruhezeit.Von = ReadMinuteOfDay(Ini, kVon, defaults.Von);
    Ruhezeit.Bis = ReadMinuteOfDay(Ini, kBis, defaults.Bis);
    Zeitansage = ZeitansageFromNumber(Ini.ReadInteger(kSettings, kZeitansage, 0));
}

void TChimeSettings::SaveToIni(TMemIniFile& Ini) const
{
    Ini.WriteInteger(kSettings, kRuhezeit, Ruhezeit.Aktiv ? 1 : 0);
    Ini.WriteString(kSettings, kVon, MinuteOfDayText(Ruhezeit.Von));
    Ini.WriteString(kSettings, kBis, MinuteOfDayText(Ruhezeit.Bis));
    Ini.WriteInteger(kSettings, kZeitansage, static_cast<int>(Zeitansage));
}
