#pragma once

#include "schedule/Ruhezeit.h"
#include "schedule/Zeitansage.h"

class TMemIniFile;

// What the chime does besides sounding at its minutes: its quiet hours and the spoken time. Kept in
// [Settings] as "Ruhezeit" (0 off, 1 on), "RuhezeitVon" and "RuhezeitBis" ("hh:mm") and
// "Zeitansage" (0 to 2); a file without them (an older one) gives the defaults: no quiet hours
// (22:00 to 07:00 when switched on), no spoken time.
struct TChimeSettings {
    TRuhezeit Ruhezeit;
    TZeitansage Zeitansage = TZeitansage::zaAus;

    // Every key missing or unreadable takes its default.
    void LoadFromIni(const TMemIniFile& Ini);
    void SaveToIni(TMemIniFile& Ini) const;

    bool operator==(const TChimeSettings&) const = default;
};
