/*
 * Moves the program's whole state between memory and the settings file. LoadSettingsFile reads the
 * bytes once, records them in the guard and gives one TMemIniFile to each part. SaveSettingsFile
 * reads the file again and keeps a dated copy when the guard calls for one or the last load was
 * not taken whole. It then loads the file with the schedule's sections left empty, writes the
 * state over it and replaces the file. RescueSettings writes the same state to a dated copy in
 * another folder; WriteState is shared, so a save and a rescue write the same keys.
 */
#include "schedule/MainSettings.h"

#include "common/Clock.h"
#include "schedule/BackgroundColors.h"
#include "schedule/IniFile.h"
#include "schedule/LanguageSetting.h"
#include "schedule/NotTaken.h"
#include "schedule/Plan.h"
#include "schedule/SettingsSection.h"
#include "schedule/UnreadableReason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString kMainForm = QStringLiteral("MainForm");

// The style is kept as bit flags: bold with underline is 2 | 4 = 6.
constexpr int kStyleItalic = 1;
constexpr int kStyleBold = 2;
constexpr int kStyleUnderline = 4;
constexpr int kStyleStrikeOut = 8;
constexpr int kDefaultFontSize = 12;
// The program's whole state into AIni, over what it holds.
void WriteState(TMemIniFile& AIni, const TMainSettings& ASettings, TPlan& APlan)
{
    // Each part overwrites only its own keys; any other keys in AIni stay as they were read.
    ASettings.SaveToIni(AIni);
    AIni.WriteInteger(kSettings, QStringLiteral("PlayerVolume"), APlan.Sound().Volume);
    APlan.SaveToIni(AIni);
    ASettings.Chime.SaveToIni(AIni);
    SaveKurzzeitwecker(AIni, ASettings.Timers);
    SaveLanguageChoice(AIni, ASettings.Sprache);
}
} // namespace

int BackgroundColorValue(int ANumber)
{
    // A colour number out of range, such as -1 or one past the table, falls back to the first
    // colour.
    if (ANumber < 0 || ANumber >= static_cast<int>(BackgroundColors.size()))
        ANumber = 0;
    return BackgroundColors[static_cast<std::size_t>(ANumber)].Value;
}

int TMainFontSettings::StyleBits() const
{
    return (Italic ? kStyleItalic : 0) | (Bold ? kStyleBold : 0) | (Underline ? kStyleUnderline : 0)
           | (StrikeOut ? kStyleStrikeOut : 0);
}

void TMainFontSettings::SetStyleBits(int ABits)
{
    Italic = Bold = Underline = StrikeOut = false;
    // -1 is the default for a missing key and gives a plain font.
    if (ABits == -1)
        return;
    Italic = ABits & kStyleItalic;
    Bold = ABits & kStyleBold;
    Underline = ABits & kStyleUnderline;
    StrikeOut = ABits & kStyleStrikeOut;
}

void TMainSettings::LoadFromIni(const TMemIniFile& Ini)
{
    // Only 2 is kept; every other value, 1 included, becomes 0.
    WindowState = Ini.ReadInteger(kMainForm, QStringLiteral("WindowState"), 0) == 2 ? 2 : 0;
    const int height = Ini.ReadInteger(kMainForm, QStringLiteral("Height"), -1);
    // A height of 100 or less, or the -1 of a missing key, keeps the value the settings already
    // hold.
    if (height > 100)
        Height = height;
    const int width = Ini.ReadInteger(kMainForm, QStringLiteral("Width"), -1);
    if (width > 100)
        Width = width;

    Font.Name = Ini.ReadName(kMainForm, QStringLiteral("FontName"), QStringLiteral("Arial"));
    // A size of zero or less is no font size; it would leave the window without readable text.
    const int size = Ini.ReadInteger(kMainForm, QStringLiteral("FontSize"), kDefaultFontSize);
    Font.Size = size > 0 ? size : kDefaultFontSize;
    Font.Color = Ini.ReadInteger(kMainForm, QStringLiteral("FontColor"), static_cast<int>(0xFF000008u));
    // Only the low byte is kept: 0x1FF gives 0xFF.
    Font.CharSet = Ini.ReadInteger(kMainForm, QStringLiteral("FontCharSet"), 0) & 0xFF;
    Font.SetStyleBits(Ini.ReadInteger(kMainForm, QStringLiteral("FontStyle"), -1));

    // An explicit BackColor wins. Without it, the colour number in HintColor (1 by default) picks
    // the colour from the table.
    if (Ini.ValueExists(kMainForm, QStringLiteral("BackColor")))
        BackColor = Ini.ReadInteger(kMainForm, QStringLiteral("BackColor"), 0xFFFFFF);
    else
        BackColor = BackgroundColorValue(Ini.ReadInteger(kMainForm, QStringLiteral("HintColor"), 1));
}

void TMainSettings::SaveToIni(TMemIniFile& Ini) const
{
    Ini.WriteInteger(kMainForm, QStringLiteral("WindowState"), WindowState);
    Ini.WriteInteger(kMainForm, QStringLiteral("Height"), Height);
    Ini.WriteInteger(kMainForm, QStringLiteral("Width"), Width);
    Ini.WriteInteger(kMainForm, QStringLiteral("BackColor"), BackColor);
    Ini.WriteString(kMainForm, QStringLiteral("FontName"), Font.Name);
    Ini.WriteInteger(kMainForm, QStringLiteral("FontSize"), Font.Size);
    Ini.WriteInteger(kMainForm, QStringLiteral("FontColor"), Font.Color);
    Ini.WriteInteger(kMainForm, QStringLiteral("FontCharSet"), Font.CharSet & 0xFF);
    Ini.WriteInteger(kMainForm, QStringLiteral("FontStyle"), Font.StyleBits());
}

bool LoadSettingsFile(const QString& AFilename, TMainSettings& ASettings, TPlan& APlan, TSettingsFileGuard& AGuard)
{
    QByteArray bytes;
    bool exists = false;
    // The notes of an earlier load are cleared first, so they do not carry over to this file.
    AGuard.SetNotTaken({});
    if (!TMemIniFile::ReadFileBytes(AFilename, bytes, exists)) {
        AGuard.Forget();
        // The schedule as without a file: the chime has its standard sound to play.
        APlan.LoadFromIni(TMemIniFile());
        return false;
    }
    // The bytes are remembered, so a later save can compare the file against them.
    AGuard.Remember(exists, bytes);
    TMemIniFile ini;
    ini.LoadFromBytes(bytes);
    ASettings.LoadFromIni(ini);
    // The volume is clamped to 1..100: 0 becomes 1 and 250 becomes 100.
    APlan.Sound().Volume = std::clamp(ini.ReadInteger(kSettings, QStringLiteral("PlayerVolume"), 50), 1, 100);
    QStringList notTaken = ini.NotTaken();
    // ReadName has already put "Arial" in place of an overlong name; this only records that the
    // file's value was not taken.
    if (const QString* font = ini.FindValue(kMainForm, QStringLiteral("FontName")); font && font->size() > kMaxNameLength)
        AddNotTaken(notTaken, QCoreApplication::translate("MainSettings", "ein Name, länger als jeder Dateiname"));
    // The schedule adds its own notes to the same list before the guard receives it.
    APlan.LoadFromIni(ini, &notTaken);
    ASettings.Chime.LoadFromIni(ini);
    ASettings.Timers = LoadKurzzeitwecker(ini);
    ASettings.Sprache = LoadLanguageChoice(ini);
    AGuard.SetNotTaken(notTaken);
    return true;
}

bool SaveSettingsFile(const QString& AFilename, const TMainSettings& ASettings, TPlan& APlan,
                      TSettingsFileGuard& AGuard)
{
    // The copy and move notes of an earlier save are cleared, so that only this save's outcome is
    // reported.
    AGuard.SetKeptCopy(QString());
    AGuard.SetMovedAside(QString(), QString());
    QByteArray old;
    bool exists = false;
    if (!TMemIniFile::ReadFileBytes(AFilename, old, exists)) {
        // What cannot be read cannot be copied either: it is moved aside whole, which needs no
        // read, and the program's state takes its place.
        const QString reason = UnreadableReason(AFilename);
        // An empty path means the move failed; the save stops and the file stays as it is.
        const QString aside = MoveAsideDated(AFilename, Clock::Now());
        if (aside.isEmpty())
            return false;
        AGuard.SetMovedAside(aside, reason);
        // Once the file is moved aside it counts as absent, so the state is written into an empty
        // copy.
        AGuard.Remember(false, QByteArray());
        old.clear();
        exists = false;
    }
    // The guard decides from the file as it is now and the bytes it remembered whether those bytes
    // must be kept.
    const bool unseen = AGuard.MustKeep(exists, old);
    // The file as read, but not taken whole: kept once, before the save changes it.
    const bool notTakenWhole = exists && !AGuard.NotTaken().isEmpty();
    if (unseen || notTakenWhole) {
        const QString copy = KeepDatedCopy(AFilename, old, Clock::Now());
        // What cannot be kept is not replaced either.
        if (copy.isEmpty())
            return false;
        // The copied bytes are remembered as known, so the next save does not copy them again.
        AGuard.Remember(true, old);
        AGuard.SetKeptCopy(copy);
        AGuard.SetKeptReasons(unseen ? QStringList() : AGuard.NotTaken());
    }
    // The notes are cleared after they lead to a copy, so a second save does not make another one.
    AGuard.SetNotTaken({});
    TMemIniFile ini;
    // The schedule's sections are written anew; what they held beyond what was taken is in the copy.
    ini.LoadFromBytes(old, TPlan::SectionsWrittenAnew());
    // WriteState can reset the schedule's changed flag, so the flag is put back when the file
    // cannot be written.
    const bool wasChanged = APlan.Changed();
    WriteState(ini, ASettings, APlan);
    QByteArray written;
    if (!ini.UpdateFile(AFilename, &written)) {
        // Not on disk: the schedule still holds unsaved changes.
        APlan.SetChanged(wasChanged);
        return false;
    }
    // The written bytes become the reference that the next save compares against.
    AGuard.Remember(true, written);
    return true;
}

TRescueResult RescueSettings(const QString& AFilename, const TMainSettings& ASettings, TPlan& APlan,
                             const QString& AFolder)
{
    TRescueResult result;
    QByteArray old;
    bool exists = false;
    // An unreadable file leaves ini empty, so the rescue holds only the program's state.
    const bool readable = TMemIniFile::ReadFileBytes(AFilename, old, exists);
    TMemIniFile ini;
    if (readable)
        ini.LoadFromBytes(old);
    const bool wasChanged = APlan.Changed();
    WriteState(ini, ASettings, APlan);
    // Whatever comes of it, the schedule's changes are not in the settings file.
    APlan.SetChanged(wasChanged);
    const QByteArray bytes = ini.Bytes();
    // When the file exists and already holds exactly these bytes, nothing needs rescuing and
    // Needed stays false.
    if (readable && exists && bytes == old)
        return result;
    result.Needed = true;
    // Needed is true but Path stays empty when the folder cannot be made.
    if (AFolder.isEmpty() || !QDir().mkpath(AFolder))
        return result;
    // The copy is named after the settings file, inside AFolder.
    const QString stand = QDir(AFolder).filePath(QFileInfo(AFilename).fileName());
    result.Path = KeepDatedCopy(stand, bytes, Clock::Now());
    return result;
}
