/*
 * Reads the stored interface language in three ways that must agree on every file form: the quick
 * StoredLanguageChoice, the ini-based LoadLanguageChoice and the full LoadSettingsFile. Saving
 * writes the Sprache key only once a choice has been made. The fixture's Load and Save share one
 * settings record, plan and file guard on the folder's settings file. A test can therefore change
 * FSettings between them and inspect the bytes written.
 */
#include "ScheduleTestSupport.h"
#include "schedule/IniFile.h"
#include "schedule/LanguageSetting.h"
#include "schedule/MainSettings.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"

#include <QDir>
#include <QStringEncoder>

#include <gtest/gtest.h>

using ScheduleTestSupport::ReadFileBytes;
using ScheduleTestSupport::WriteFileBytes;

namespace {

constexpr TLanguageChoice kSystem = TLanguageChoice::lcSystem;
constexpr TLanguageChoice kGerman = TLanguageChoice::lcGerman;
constexpr TLanguageChoice kEnglish = TLanguageChoice::lcEnglish;

class LanguageSetting : public ScheduleTestSupport::TScheduleFolders {
protected:
    QString Path() const { return SettingsFilename(); }
    bool Load() { return LoadSettingsFile(Path(), FSettings, FPlan, FGuard); }
    bool Save() { return SaveSettingsFile(Path(), FSettings, FPlan, FGuard); }

    TMainSettings FSettings;
    TPlan FPlan;
    TSettingsFileGuard FGuard;
};

// Re-encodes UTF-8 text as UTF-16 in the given byte order with a leading byte order mark, so the
// readers get a file in that encoding.
QByteArray Utf16(const QByteArray& AUtf8, QStringConverter::Encoding AEncoding)
{
    QStringEncoder encoder(AEncoding, QStringConverter::Flag::WriteBom);
    return encoder(QString::fromUtf8(AUtf8));
}

// The quick read ahead of the start and the whole file's read give the same choice, for every form
// of the file the program reads.
TEST_F(LanguageSetting, TheReadAheadAgreesWithTheWholeRead)
{
    struct TCase {
        QByteArray File;
        TLanguageChoice Expected;
    };
    // Section and key names match in any case and with spaces or tabs around them, and the value
    // ignores case too. Unknown or empty values and keys outside [Settings] give System, and a
    // line starting with ; is skipped. A UTF-8 mark, a stray byte in another key, and UTF-16 in
    // either byte order are all still read.
    const std::vector<TCase> cases{
        {"", kSystem},
        {"[Settings]\r\nPlayerVolume=50\r\n", kSystem},
        {"[Settings]\r\nSprache=en\r\n", kEnglish},
        {"[Settings]\r\nSprache=de\r\n", kGerman},
        {"[Settings]\r\nSprache=System\r\n", kSystem},
        {"[settings]\nsprache = EN \n", kEnglish},
        {"  [ Settings ]  \n\t Sprache\t=\ten\t\n", kEnglish},
        {"[Settings]\nSprache=fr\n", kSystem},
        {"[Settings]\nSprache=english\n", kSystem},
        {"[Settings]\nSprache\n", kSystem},
        {"[Settings]\nSprache=\n", kSystem},
        {"Sprache=en\n[Settings]\nPlayerVolume=50\n", kSystem},
        {"[MainForm]\nSprache=en\n[Settings]\nPlayerVolume=50\n", kSystem},
        {"[Settings]\n;Sprache=en\nSprache=de\n", kGerman},
        // The first of two keys counts, also across a section given twice.
        {"[Settings]\nSprache=de\nSprache=en\n", kGerman},
        {"[Settings]\nPlayerVolume=50\n[Zeitplan]\nItem1=1 | 07:00 | \n[Settings]\nSprache=en\n", kEnglish},
        {"\xEF\xBB\xBF[Settings]\r\nSprache=en\r\n", kEnglish},
        {"[Settings]\r\nFontName=Schrift \xE4\r\nSprache=en\r\n", kEnglish},
        {Utf16("[Settings]\r\nSprache=en\r\n", QStringConverter::Utf16LE), kEnglish},
        {Utf16("[Settings]\r\nSprache=de\r\n", QStringConverter::Utf16BE), kGerman},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        // Each case overwrites the file, so no case sees another case's key.
        ASSERT_TRUE(WriteFileBytes(Path(), c.File));
        EXPECT_EQ(StoredLanguageChoice(Path()), c.Expected);
        TMemIniFile ini;
        ASSERT_TRUE(ini.LoadFromFile(Path()));
        EXPECT_EQ(LoadLanguageChoice(ini), c.Expected);
        ASSERT_TRUE(Load());
        EXPECT_EQ(FSettings.Sprache, c.Expected);
    }
}

TEST_F(LanguageSetting, AMissingOrUnreadableFileIsTheSessionsLanguage)
{
    EXPECT_EQ(StoredLanguageChoice(Path()), kSystem);
    // A directory created at the file's path cannot be read as a settings file, and that too gives
    // System.
    ASSERT_TRUE(QDir().mkpath(Path()));
    EXPECT_EQ(StoredLanguageChoice(Path()), kSystem);
}

// A file of someone who never chose stays as it was; a choice is kept, also the return to System.
TEST_F(LanguageSetting, TheKeyIsWrittenOnceALanguageWasChosen)
{
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Save());
    // Loading and saving without any choice adds no Sprache key.
    EXPECT_FALSE(ReadFileBytes(Path()).contains("Sprache")) << ReadFileBytes(Path()).toStdString();

    FSettings.Sprache = kEnglish;
    ASSERT_TRUE(Save());
    EXPECT_TRUE(ReadFileBytes(Path()).contains("\r\nSprache=en\r\n")) << ReadFileBytes(Path()).toStdString();
    EXPECT_EQ(StoredLanguageChoice(Path()), kEnglish);

    FSettings.Sprache = kSystem;
    // Loading replaces the System set in memory with the English stored in the file.
    ASSERT_TRUE(Load());
    EXPECT_EQ(FSettings.Sprache, kEnglish);
    FSettings.Sprache = kSystem;
    ASSERT_TRUE(Save());
    // Going back to System after a choice writes Sprache=System, unlike the first save, which
    // wrote no key.
    EXPECT_TRUE(ReadFileBytes(Path()).contains("\r\nSprache=System\r\n")) << ReadFileBytes(Path()).toStdString();
    EXPECT_EQ(StoredLanguageChoice(Path()), kSystem);

    FSettings.Sprache = kGerman;
    ASSERT_TRUE(Save());
    ASSERT_TRUE(Load());
    EXPECT_EQ(FSettings.Sprache, kGerman);
}

} // namespace
