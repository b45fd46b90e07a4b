#pragma once

#include "common/UiLanguage.h"
#include "schedule/ChimeSettings.h"
#include "schedule/Kurzzeitwecker.h"
#include "schedule/SettingsFileGuard.h"

#include <QString>

#include <vector>

class TMemIniFile;
class TPlan;

// The main window's half of the settings file, held without a window: the window applies
// these values after loading and fills them in before saving.
struct TMainFontSettings {
    QString Name = QStringLiteral("Arial");
    int Size = 12;                                // points
    int Color = static_cast<int>(0xFF000008u);    // the system's window-text colour
    int CharSet = 0;                              // 0 to 255
    bool Italic = false;
    bool Bold = false;
    bool Underline = false;
    bool StrikeOut = false;

    // The style bits of the file: 1 italic, 2 bold, 4 underline, 8 strike-out.
    int StyleBits() const;
    void SetStyleBits(int ABits);
};

struct TMainSettings {
    // 0 normal, 1 minimised, 2 maximised; loading gives 0 or 2.
    int WindowState = 0;
    // Outer size in pixels; loading changes them only for values above 100.
    int Height = -1;
    int Width = -1;
    int BackColor = 0xFFFFFF;
    TMainFontSettings Font;
    // [Settings]: the chime's quiet hours and spoken time.
    TChimeSettings Chime;
    // [Kurzzeitwecker]: the countdown timers with their end moments.
    std::vector<TKurzzeitweckerRecord> Timers;
    // [Settings] "Sprache": the language chosen in the menu; it applies at the next start.
    TLanguageChoice Sprache = TLanguageChoice::lcSystem;

    // [MainForm] into the record. Values the file does not hold or that are unreadable take
    // their defaults; sizes of 100 pixels or less leave the size as it was.
    void LoadFromIni(const TMemIniFile& Ini);
    // [MainForm] from the record, in the file's key order.
    void SaveToIni(TMemIniFile& Ini) const;
};

// The whole settings file: the record and the schedule with its volume. A missing file gives
// every default and true; a file that cannot be read gives false and changes nothing. AGuard
// remembers what was read (nothing, after a failure) and what of it the load did not take whole.
bool LoadSettingsFile(const QString& AFilename, TMainSettings& ASettings, TPlan& APlan, TSettingsFileGuard& AGuard);
// Writes the whole state, keeping sections and keys the program does not know. False on any
// failure; the old file then stays as it was. A file holding what AGuard does not know (it could
// not be read at the start, came later, or was changed meanwhile) is first kept as a dated copy
// beside it, which AGuard then names; so is, once, a file the load did not take whole, with the
// reasons. When no copy can be made, nothing is written.
bool SaveSettingsFile(const QString& AFilename, const TMainSettings& ASettings, TPlan& APlan,
                      TSettingsFileGuard& AGuard);

// What a close does when the settings file cannot be written: the program's whole state, as the
// settings file would hold it (with what the program keeps of the file, where it can read it), goes
// to a dated file in AFolder ("Tickora Kopie 2026-03-10 07-05-30.ini"), which the user can copy back.
struct TRescueResult {
    // False: the settings file holds the state already, nothing is lost.
    bool Needed = false;
    // The file written; empty when none was needed or none could be written.
    QString Path;
};
TRescueResult RescueSettings(const QString& AFilename, const TMainSettings& ASettings, TPlan& APlan,
                             const QString& AFolder);
