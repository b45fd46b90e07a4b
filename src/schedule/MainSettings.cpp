#include "schedule/MainSettings.h"

#include "common/Clock.h"
#include "schedule/BackgroundColors.h"
#include "schedule/IniFile.h"
#include "schedule/NotTaken.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"

#include <algorithm>

namespace {
const QString kMainForm = QStringLiteral("MainForm");
const QString kSettings = QStringLiteral("Settings");

constexpr int kStyleItalic = 1;
constexpr int kStyleBold = 2;
constexpr int kStyleUnderline = 4;
constexpr int kStyleStrikeOut = 8;
constexpr int kDefaultFontSize = 12;
} // namespace

int BackgroundColorValue(int ANumber)
{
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
    if (ABits == -1)
        return;
    Italic = ABits & kStyleItalic;
    Bold = ABits & kStyleBold;
    Underline = ABits & kStyleUnderline;
    StrikeOut = ABits & kStyleStrikeOut;
}

void TMainSettings::LoadFromIni(const TMemIniFile& Ini)
{
    WindowState = Ini.ReadInteger(kMainForm, QStringLiteral("WindowState"), 0) == 2 ? 2 : 0;
    const int height = Ini.ReadInteger(kMainForm, QStringLiteral("Height"), -1);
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
    Font.CharSet = Ini.ReadInteger(kMainForm, QStringLiteral("FontCharSet"), 0) & 0xFF;
    Font.SetStyleBits(Ini.ReadInteger(kMainForm, QStringLiteral("FontStyle"), -1));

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
    AGuard.SetNotTaken({});
    if (!TMemIniFile::ReadFileBytes(AFilename, bytes, exists)) {
        AGuard.Forget();
        return false;
    }
    AGuard.Remember(exists, bytes);
    TMemIniFile ini;
    ini.LoadFromBytes(bytes);
    ASettings.LoadFromIni(ini);
    PlayerVolume = std::clamp(ini.ReadInteger(kSettings, QStringLiteral("PlayerVolume"), 50), 1, 100);
    QStringList notTaken = ini.NotTaken();
    if (const QString* font = ini.FindValue(kMainForm, QStringLiteral("FontName")); font && font->size() > kMaxNameLength)
        AddNotTaken(notTaken, QStringLiteral("ein Name, länger als jeder Dateiname"));
    APlan.LoadFromIni(ini, &notTaken);
    ASettings.Chime.LoadFromIni(ini);
    AGuard.SetNotTaken(notTaken);
    return true;
}

bool SaveSettingsFile(const QString& AFilename, const TMainSettings& ASettings, TPlan& APlan,
                      TSettingsFileGuard& AGuard)
{
    AGuard.SetKeptCopy(QString());
    QByteArray old;
    bool exists = false;
    if (!TMemIniFile::ReadFileBytes(AFilename, old, exists))
        return false;
    const bool unseen = AGuard.MustKeep(exists, old);
    // The file as read, but not taken whole: kept once, before the save changes it.
    const bool notTakenWhole = exists && !AGuard.NotTaken().isEmpty();
    if (unseen || notTakenWhole) {
        const QString copy = KeepDatedCopy(AFilename, old, Clock::Now());
        // What cannot be kept is not replaced either.
        if (copy.isEmpty())
            return false;
        AGuard.Remember(true, old);
        AGuard.SetKeptCopy(copy);
        AGuard.SetKeptReasons(unseen ? QStringList() : AGuard.NotTaken());
    }
    AGuard.SetNotTaken({});
    TMemIniFile ini;
    ini.LoadFromBytes(old);
    ASettings.SaveToIni(ini);
    ini.WriteInteger(kSettings, QStringLiteral("PlayerVolume"), PlayerVolume);
    const bool wasChanged = APlan.Changed();
    APlan.SaveToIni(ini);
    ASettings.Chime.SaveToIni(ini);
    QByteArray written;
    if (!ini.UpdateFile(AFilename, &written)) {
        // Not on disk: the schedule still holds unsaved changes.
        APlan.SetChanged(wasChanged);
        return false;
    }
    AGuard.Remember(true, written);
    return true;
}
