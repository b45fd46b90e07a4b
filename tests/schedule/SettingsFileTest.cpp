#include "ScheduleTestSupport.h"
#include "TestEnvironment.h"
#include "schedule/IniFile.h"
#include "schedule/MainSettings.h"
#include "schedule/MinuteTime.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"
#include "schedule/UnreadableReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

using ScheduleTestSupport::At;
using ScheduleTestSupport::ReadFileBytes;
using ScheduleTestSupport::TManualClock;
using ScheduleTestSupport::WriteFileBytes;

namespace {

class SettingsFile : public ScheduleTestSupport::TScheduleFolders {
protected:
    QString Path() const { return SettingsFilename(); }
    void WriteIni(const char* AText) { ASSERT_TRUE(WriteFileBytes(Path(), QByteArray(AText))); }
    bool Load() { return LoadSettingsFile(Path(), FSettings, FPlan, FGuard); }
    bool Save() { return SaveSettingsFile(Path(), FSettings, FPlan, FGuard); }
    QString Saved() const { return QString::fromUtf8(ReadFileBytes(Path())); }

    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < FPlan.Count(); ++i) {
            const TPlanzeit* e = FPlan.GetZeiten(i);
            rows.append(QStringLiteral("%1 %2 %3").arg(e->Checked() ? 1 : 0).arg(e->ZeitString(), e->Filename()));
        }
        return rows;
    }

    TManualClock FClock{At("2026-03-10 06:00:10")};
    TMainSettings FSettings;
    TPlan FPlan;
    TSettingsFileGuard FGuard;
};

} // namespace

TEST_F(SettingsFile, NoFileGivesEveryDefault)
{
    FPlan.Sound().Volume = 80;
    FPlan.SetStandardSoundModus(TSoundModus::sm15Min);
    ASSERT_TRUE(Load());
    EXPECT_EQ(FPlan.Sound().Volume, 50);
    EXPECT_EQ(FPlan.Sound().StandardSoundFilename, "Kuckucksuhr.wav");
    EXPECT_EQ(FPlan.StandardSoundModus(), TSoundModus::smNurPlan);
    EXPECT_EQ(FPlan.Count(), 0);
    EXPECT_FALSE(FPlan.Changed());
    EXPECT_EQ(FSettings.Font.Name, "Arial");
    EXPECT_EQ(FSettings.Font.Size, 12);
    EXPECT_EQ(FSettings.Font.Color, -16777208);
    EXPECT_EQ(FSettings.Font.CharSet, 0);
    EXPECT_EQ(FSettings.Font.StyleBits(), 0);
    EXPECT_EQ(FSettings.BackColor, 0xFFFFFF) << "HintColor 1 is white";
    EXPECT_EQ(FSettings.WindowState, 0);
    EXPECT_EQ(FSettings.Height, -1);
    EXPECT_FALSE(QFile::exists(Path())) << "loading never writes";
}

TEST_F(SettingsFile, AProgramWrittenFileHasTheExactForm)
{
    FSettings.WindowState = 2;
    FSettings.Height = 700;
    FSettings.Width = 1000;
    FSettings.BackColor = 0xF0CAA6;
    FSettings.Font.Name = QStringLiteral("DejaVu Sans");
    FSettings.Font.Size = 14;
    FSettings.Font.SetStyleBits(3);
    FPlan.Sound().Volume = 35;
    FPlan.Sound().StandardSoundFilename = QStringLiteral("Gong.wav");
    FPlan.SetStandardSoundModus(TSoundModus::sm30Min);
    auto entry = std::make_unique<TPlanzeit>();
    entry->SetChecked(true);
    entry->SetZeit(EncodeTime(7, 30));
    entry->SetFilename(QStringLiteral("Kuckucksuhr.wav"));
    FPlan.Add(std::move(entry), true);
    entry = std::make_unique<TPlanzeit>();
    entry->SetZeit(EncodeTime(12, 0));
    FPlan.Add(std::move(entry), true);

    ASSERT_TRUE(Save());
    EXPECT_FALSE(FPlan.Changed());
    EXPECT_EQ(ReadFileBytes(Path()), QByteArray("[MainForm]\r\nWindowState=2\r\nHeight=700\r\nWidth=1000\r\n"
                                                "BackColor=15780518\r\nFontName=DejaVu Sans\r\nFontSize=14\r\n"
                                                "FontColor=-16777208\r\nFontCharSet=0\r\nFontStyle=3\r\n\r\n"
                                                "[Settings]\r\nPlayerVolume=35\r\nStandardSoundFilename=Gong.wav\r\n"
                                                "StandardSoundModus=2\r\nRuhezeit=0\r\nRuhezeitVon=22:00\r\n"
                                                "RuhezeitBis=07:00\r\nZeitansage=0\r\n\r\n"
                                                "[Zeitplan]\r\nItem1=1 | 07:30 | Kuckucksuhr.wav\r\nItem2=0 | 12:00 | \r\n\r\n"));

    // And it reads back into the same state.
    TMainSettings settings;
    TPlan plan;
    TSettingsFileGuard guard;
    ASSERT_TRUE(LoadSettingsFile(Path(), settings, plan, guard));
    EXPECT_EQ(settings.WindowState, 2);
    EXPECT_EQ(settings.Height, 700);
    EXPECT_EQ(settings.BackColor, 0xF0CAA6);
    EXPECT_TRUE(settings.Font.Bold);
    EXPECT_TRUE(settings.Font.Italic);
    EXPECT_FALSE(settings.Font.Underline);
    EXPECT_EQ(plan.Sound().Volume, 35);
    EXPECT_EQ(plan.StandardSoundModus(), TSoundModus::sm30Min);
    ASSERT_EQ(plan.Count(), 2);
    EXPECT_EQ(plan.GetZeiten(1)->FilenameString(), "Gong (Standardsound)");
}

struct TValueCase {
    const char* Ini;
    int Volume;
    TSoundModus Modus;
    int WindowState;
    int Height, Width;
    int FontStyle;
    int BackColor;
};

class SettingsValues : public SettingsFile, public testing::WithParamInterface<TValueCase> {};

TEST_P(SettingsValues, FallBackAndClampAsTheyShould)
{
    const TValueCase& c = GetParam();
    FSettings.Height = 640;
    FSettings.Width = 480;
    WriteIni(c.Ini);
    ASSERT_TRUE(Load());
    EXPECT_EQ(FPlan.Sound().Volume, c.Volume) << c.Ini;
    EXPECT_EQ(FPlan.StandardSoundModus(), c.Modus) << c.Ini;
    EXPECT_EQ(FSettings.WindowState, c.WindowState) << c.Ini;
    EXPECT_EQ(FSettings.Height, c.Height) << c.Ini;
    EXPECT_EQ(FSettings.Width, c.Width) << c.Ini;
    EXPECT_EQ(FSettings.Font.StyleBits(), c.FontStyle) << c.Ini;
    EXPECT_EQ(FSettings.BackColor, c.BackColor) << c.Ini;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsValues,
    testing::Values(TValueCase{"[Settings]\nPlayerVolume=0\nStandardSoundModus=7", 1, TSoundModus::smNurPlan, 0, 640, 480, 0, 0xFFFFFF},
                    TValueCase{"[Settings]\nPlayerVolume=250\nStandardSoundModus=3", 100, TSoundModus::sm15Min, 0, 640, 480, 0, 0xFFFFFF},
                    TValueCase{"[Settings]\nPlayerVolume=laut\nStandardSoundModus=-1", 50, TSoundModus::smNurPlan, 0, 640, 480, 0, 0xFFFFFF},
                    TValueCase{"[Settings]\nPlayerVolume=$20\nStandardSoundModus=0x2", 32, TSoundModus::sm30Min, 0, 640, 480, 0, 0xFFFFFF},
                    TValueCase{"[Settings]\nPlayerVolume=99999999999999999999", 50, TSoundModus::smNurPlan, 0, 640, 480, 0, 0xFFFFFF},
                    TValueCase{"[MainForm]\nWindowState=1\nHeight=80\nWidth=100", 50, TSoundModus::smNurPlan, 0, 640, 480, 0, 0xFFFFFF},
                    TValueCase{"[MainForm]\nWindowState=2\nHeight=101\nWidth=1920", 50, TSoundModus::smNurPlan, 2, 101, 1920, 0, 0xFFFFFF},
                    TValueCase{"[MainForm]\nWindowState=x\nHeight=-5\nWidth=abc", 50, TSoundModus::smNurPlan, 0, 640, 480, 0, 0xFFFFFF},
                    TValueCase{"[MainForm]\nFontStyle=3", 50, TSoundModus::smNurPlan, 0, 640, 480, 3, 0xFFFFFF},
                    TValueCase{"[MainForm]\nFontStyle=-1", 50, TSoundModus::smNurPlan, 0, 640, 480, 0, 0xFFFFFF},
                    TValueCase{"[MainForm]\nFontStyle=$FF", 50, TSoundModus::smNurPlan, 0, 640, 480, 15, 0xFFFFFF},
                    TValueCase{"[MainForm]\nHintColor=5", 50, TSoundModus::smNurPlan, 0, 640, 480, 0, 0xF0CAA6},
                    TValueCase{"[MainForm]\nHintColor=19", 50, TSoundModus::smNurPlan, 0, 640, 480, 0, 0x000000},
                    TValueCase{"[MainForm]\nHintColor=-3", 50, TSoundModus::smNurPlan, 0, 640, 480, 0, 0x000000},
                    TValueCase{"[MainForm]\nHintColor=18", 50, TSoundModus::smNurPlan, 0, 640, 480, 0, 0x000080},
                    TValueCase{"[MainForm]\nHintColor=5\nBackColor=$00FFFF", 50, TSoundModus::smNurPlan, 0, 640, 480, 0, 0x00FFFF},
                    TValueCase{"[MainForm]\nBackColor=keine", 50, TSoundModus::smNurPlan, 0, 640, 480, 0, 0xFFFFFF},
                    TValueCase{"[mainform]\nbackcolor=-16777201", 50, TSoundModus::smNurPlan, 0, 640, 480, 0, -16777201}));

TEST_F(SettingsFile, FontValuesAreTakenAsTheFileHoldsThem)
{
    WriteIni("[MainForm]\r\nFontName=Liberation Serif\r\nFontSize=20\r\nFontColor=$0000FF\r\nFontCharSet=$1EE\r\nFontStyle=12\r\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(FSettings.Font.Name, "Liberation Serif");
    EXPECT_EQ(FSettings.Font.Size, 20);
    EXPECT_EQ(FSettings.Font.Color, 0x0000FF);
    EXPECT_EQ(FSettings.Font.CharSet, 0xEE);
    EXPECT_TRUE(FSettings.Font.Underline);
    EXPECT_TRUE(FSettings.Font.StrikeOut);
    EXPECT_FALSE(FSettings.Font.Bold);

    // A size that is no size gives the default rather than an unreadable window.
    WriteIni("[MainForm]\r\nFontSize=0\r\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(FSettings.Font.Size, 12);
}

TEST_F(SettingsFile, ItemsAreReadWhateverGapsTheirNumbersHaveAndMalformedOnesFallBack)
{
    WriteIni("[Zeitplan]\n"
             "Item1=1 | 07:30 | Kuckucksuhr.wav\n"
             "Item2=0 | 7:30 |\n"
             "Item4=1 | 09:00 | x.wav\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(Rows(), (QStringList{"0 07:30 ", "1 07:30 Kuckucksuhr.wav", "1 09:00 x.wav"}));

    WriteIni("[Zeitplan]\n"
             "item3=1 | 25:99 | c.wav\n"
             "ITEM1=1||08:15||a.wav\n"
             "Item2=| 08:15 | a.wav\n"
             "Item4\n"
             "Item5=1 | 06:00 |\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(Rows(), (QStringList{"0 00:00 ", "0 00:00 ", "1 00:00 c.wav", "1 06:00 ", "1 08:15 a.wav"}));
    // Every entry was written, hence re-based: 00:00 and 06:00 have passed at 06:00:10.
    EXPECT_EQ(FPlan.GetZeiten(0)->Zeit(), At("2026-03-11 00:00:00"));
    EXPECT_EQ(FPlan.GetZeiten(4)->Zeit(), At("2026-03-10 08:15:00"));
    EXPECT_FALSE(FPlan.Changed());
}

TEST_F(SettingsFile, AHandEditedNumberingLosesNoEntryAndIsNumberedAfreshOnSaving)
{
    // Item3 deleted by hand, a key given twice, numbers far apart, keys that are no item numbers.
    WriteIni("[Zeitplan]\r\n"
             "Item6=1 | 06:00 | f.wav\r\n"
             "Item1=1 | 01:00 | a.wav\r\n"
             "Item2=1 | 02:00 | b.wav\r\n"
             "Item4=1 | 04:00 | d.wav\r\n"
             "Item5=1 | 05:00 | e.wav\r\n"
             "item2=1 | 22:00 | zweites.wav\r\n"
             "Item999999999=0 | 23:00 | z.wav\r\n"
             "Item0=1 | 10:00 | null.wav\r\n"
             "Item07=1 | 11:00 | sieben.wav\r\n"
             "Itemx=1 | 12:00 | x.wav\r\n");
    ASSERT_TRUE(Load());
    // The key given twice (a copied line) is an entry too.
    EXPECT_EQ(Rows(), (QStringList{"1 01:00 a.wav", "1 02:00 b.wav", "1 04:00 d.wav", "1 05:00 e.wav",
                                   "1 06:00 f.wav", "1 22:00 zweites.wav", "0 23:00 z.wav"}));
    ASSERT_TRUE(Save());
    TMemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(Path()));
    EXPECT_EQ(ini.Keys("Zeitplan"), (QStringList{"Item1", "Item2", "Item3", "Item4", "Item5", "Item6", "Item7"}));
    EXPECT_EQ(ini.ReadString("Zeitplan", "Item3", ""), "1 | 04:00 | d.wav");
    EXPECT_EQ(ini.ReadString("Zeitplan", "Item6", ""), "1 | 22:00 | zweites.wav");
    EXPECT_EQ(ini.ReadString("Zeitplan", "Item7", ""), "0 | 23:00 | z.wav");
}

// Longer than any real name: the key's default, or the entry is left out; one character less is a
// name like any other.
TEST_F(SettingsFile, NamesLongerThanAnyRealNameAreUnreadableValues)
{
    const QByteArray longest = QByteArray(1020, 'n') + ".wav";
    const QByteArray tooLong = "x" + longest;
    ASSERT_EQ(longest.size(), 1024);
    const auto file = [](const QByteArray& ASound, const QByteArray& AFont, const QByteArray& AItemName) {
        return "[MainForm]\r\nFontName=" + AFont + "\r\n[Settings]\r\nStandardSoundFilename=" + ASound
               + "\r\n[Zeitplan]\r\nItem1=1 | 07:00 | " + AItemName + "\r\nItem2=1 | 08:00 | b.wav\r\n";
    };
    ASSERT_TRUE(WriteFileBytes(Path(), file(longest, longest, longest)));
    ASSERT_TRUE(Load());
    EXPECT_EQ(FPlan.Sound().StandardSoundFilename, QString::fromLatin1(longest));
    EXPECT_EQ(FSettings.Font.Name, QString::fromLatin1(longest));
    EXPECT_EQ(Rows(), (QStringList{"1 07:00 " + QString::fromLatin1(longest), "1 08:00 b.wav"}));

    ASSERT_TRUE(WriteFileBytes(Path(), file(tooLong, tooLong, tooLong)));
    ASSERT_TRUE(Load());
    EXPECT_EQ(FPlan.Sound().StandardSoundFilename, "Kuckucksuhr.wav");
    EXPECT_EQ(FSettings.Font.Name, "Arial");
    EXPECT_EQ(Rows(), (QStringList{"1 08:00 b.wav"}));
    // The folder part of a name does not count: only the name is kept.
    ASSERT_TRUE(WriteFileBytes(Path(), file("a.wav", "Arial", "/" + QByteArray(2000, 'o') + "/kurz.wav")));
    ASSERT_TRUE(Load());
    EXPECT_EQ(Rows(), (QStringList{"1 07:00 kurz.wav", "1 08:00 b.wav"}));
}

TEST_F(SettingsFile, LoadingReplacesTheSchedule)
{
    auto entry = std::make_unique<TPlanzeit>();
    FPlan.Add(std::move(entry), false);
    WriteIni("[Zeitplan]\nItem1=1 | 10:00 | neu.wav\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(Rows(), (QStringList{"1 10:00 neu.wav"}));
}

TEST_F(SettingsFile, HintColorIsReplacedByBackColorOnTheFirstSave)
{
    WriteIni("[MainForm]\r\nHintColor=3\r\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(FSettings.BackColor, 0xFF0000);
    ASSERT_TRUE(Save());
    TMemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(Path()));
    EXPECT_EQ(ini.ReadInteger("MainForm", "BackColor", 0), 0xFF0000);
    EXPECT_EQ(ini.ReadInteger("MainForm", "HintColor", 0), 3) << "kept untouched";
    // From now on BackColor decides.
    ini.WriteInteger("MainForm", "HintColor", 7);
    ASSERT_TRUE(ini.UpdateFile(Path()));
    ASSERT_TRUE(Load());
    EXPECT_EQ(FSettings.BackColor, 0xFF0000);
}

TEST_F(SettingsFile, SavingRewritesTheScheduleAsTheLastSection)
{
    WriteIni("[Zeitplan]\r\nItem1=1 | 07:00 | a.wav\r\nItem2=1 | 08:00 | b.wav\r\nItem3=1 | 09:00 | c.wav\r\n"
             "[Eigenes]\r\nWert=1\r\n[Settings]\r\nPlayerVolume=40\r\n");
    ASSERT_TRUE(Load());
    FPlan.Delete(0);
    ASSERT_TRUE(Save());
    TMemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(Path()));
    EXPECT_EQ(ini.Sections(), (QStringList{"Eigenes", "Settings", "MainForm", "Zeitplan"}));
    EXPECT_EQ(ini.Keys("Zeitplan"), (QStringList{"Item1", "Item2"}));
    EXPECT_EQ(ini.ReadString("Zeitplan", "Item1", ""), "1 | 08:00 | b.wav");

    FPlan.Clear();
    ASSERT_TRUE(Save());
    ASSERT_TRUE(ini.LoadFromFile(Path()));
    EXPECT_FALSE(ini.SectionExists("Zeitplan"));
    EXPECT_EQ(ini.ReadString("Eigenes", "Wert", ""), "1");
}

TEST_F(SettingsFile, AFailedSaveKeepsTheOldFileAndTheChangedMark)
{
    WriteIni("[Settings]\r\nPlayerVolume=40\r\n");
    ASSERT_TRUE(Load());
    FPlan.SetStandardSoundModus(TSoundModus::sm60Min);
    ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), 0444), 0);
    EXPECT_FALSE(Save());
    EXPECT_TRUE(FPlan.Changed());
    EXPECT_EQ(ReadFileBytes(Path()), QByteArray("[Settings]\r\nPlayerVolume=40\r\n"));

    AppDataFolder = TestEnvironment::TempRoot() + QStringLiteral("/nicht/da/");
    EXPECT_FALSE(Save());
}

// A file that cannot be read leaves the values as they were, except the schedule's: as without a
// file, so that the chime has its standard sound to play.
TEST_F(SettingsFile, AFileThatCannotBeReadFailsAndGivesTheScheduleItsDefaults)
{
    ASSERT_TRUE(QDir().mkpath(Path()));
    FPlan.Sound().Volume = 77;
    FPlan.Sound().StandardSoundFilename.clear();
    FSettings.BackColor = 0x123456;
    EXPECT_FALSE(Load());
    EXPECT_EQ(FPlan.Sound().Volume, 77);
    EXPECT_EQ(FPlan.Sound().StandardSoundFilename, "Kuckucksuhr.wav");
    EXPECT_EQ(FPlan.StandardSoundModus(), TSoundModus::smNurPlan);
    EXPECT_EQ(FSettings.BackColor, 0x123456);
}

TEST_F(SettingsFile, AWindowsFileKeepsItsUmlautNames)
{
    ASSERT_TRUE(WriteFileBytes(Path(), QByteArray("[Settings]\r\nStandardSoundFilename=T\xFCrglocke.mp3\r\n"
                                                  "[Zeitplan]\r\nItem1=1 | 07:30 | Lautst\xE4rke.wav\r\n"
                                                  "Item2=1 | 08:00 | Gr\xF6\xDF" "e \x80 Stra\xDF" "e.wav\r\n")));
    ASSERT_TRUE(Load());
    EXPECT_EQ(FPlan.Sound().StandardSoundFilename, "Türglocke.mp3");
    EXPECT_EQ(Rows(), (QStringList{"1 07:30 Lautstärke.wav", "1 08:00 Größe € Straße.wav"}));
    ASSERT_TRUE(Save());
    EXPECT_TRUE(Saved().contains("Item1=1 | 07:30 | Lautstärke.wav\r\n"));
    EXPECT_TRUE(Saved().contains("StandardSoundFilename=Türglocke.mp3\r\n"));
}

TEST_F(SettingsFile, GarbageNeverStopsTheLoad)
{
    QByteArray garbage;
    quint32 state = 12345;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1103515245u + 12345u;
        garbage.append(static_cast<char>(state >> 24));
    }
    // No sound has such a name: the entry is left out.
    const QByteArray longLine = "[Zeitplan]\r\nItem1=1 | 07:30 | " + QByteArray(10 * 1024 * 1024, 'x') + ".wav\r\n";
    const QByteArray bars = "[Zeitplan]\r\nItem1=" + QByteArray(1000, '|') + "\r\nItem2=1 | 09:00 | b.wav\r\n";
    static const char kNul[] = "[Settings]\r\nPlayerVolume=3\0\r\n[Zeitplan]\r\nItem1=1 | 0\0" "7:00 | a.wav\r\n";
    const QByteArray nul(kNul, sizeof(kNul) - 1);
    struct TCase {
        const char* Name;
        QByteArray Bytes;
        int Entries;
    };
    for (const TCase& c : {TCase{"garbage", garbage, -1}, TCase{"long line", longLine, 0}, TCase{"bars", bars, 2},
                           TCase{"nul", nul, 1}}) {
        ASSERT_TRUE(WriteFileBytes(Path(), c.Bytes));
        EXPECT_TRUE(Load()) << c.Name;
        if (c.Entries >= 0) {
            EXPECT_EQ(FPlan.Count(), c.Entries) << c.Name;
        }
        EXPECT_GE(FPlan.Sound().Volume, 1) << c.Name;
        EXPECT_LE(FPlan.Sound().Volume, 100) << c.Name;
        EXPECT_TRUE(Save()) << c.Name;
    }
    EXPECT_EQ(FPlan.GetZeiten(0)->ZeitString(), "00:00") << "a time with a NUL in it is no time";
}

// A save replaces the whole file. What the program has not read is kept first, as a dated copy
// beside it; what it read or wrote itself is replaced without one.
namespace {

const QByteArray kOthersSchedule = "[Settings]\r\nStandardSoundFilename=Gong.wav\r\n[Zeitplan]\r\n"
                                   "Item1=1 | 07:00 | a.wav\r\nItem2=1 | 08:00 | b.wav\r\nItem3=0 | 09:00 | c.wav\r\n";

struct TKeepCase {
    const char* Name;
    // Brings the file into the state it has at the start.
    std::function<void(const QString& APath)> AtStart;
    bool Loads;
    // What happens to the file while the program runs.
    std::function<void(const QString& APath)> Meanwhile;
    bool Kept;
};

void PrintTo(const TKeepCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

void NoFile(const QString&) {}
void Unreadable(const QString& APath)
{
    ASSERT_TRUE(QDir().mkpath(APath));
}
void OwnFile(const QString& APath)
{
    ASSERT_TRUE(WriteFileBytes(APath, "[Zeitplan]\r\nItem1=1 | 10:00 | eigen.wav\r\n"));
}
void OthersFile(const QString& APath)
{
    ASSERT_TRUE(QDir(APath).removeRecursively() || !QFileInfo(APath).isDir());
    ASSERT_TRUE(WriteFileBytes(APath, kOthersSchedule));
}
void Removed(const QString& APath)
{
    ASSERT_TRUE(QFile::remove(APath));
}

class SettingsFileKeeping : public SettingsFile, public testing::WithParamInterface<TKeepCase> {
protected:
    QStringList Copies() const
    {
        return QDir(AppDataFolder).entryList({"Tickora Kopie *"}, QDir::Files | QDir::Hidden, QDir::Name);
    }
};

} // namespace

TEST_P(SettingsFileKeeping, WhatTheProgramHasNotReadIsKeptBeforeItIsReplaced)
{
    const TKeepCase& c = GetParam();
    c.AtStart(Path());
    EXPECT_EQ(Load(), c.Loads);
    c.Meanwhile(Path());
    const QByteArray before = ReadFileBytes(Path());

    FClock.Set("2026-03-10 06:30:05");
    FPlan.SetStandardSoundModus(TSoundModus::sm60Min);
    ASSERT_TRUE(Save());
    const QString copy = FGuard.TakeKeptCopy();
    if (c.Kept) {
        EXPECT_EQ(Copies(), QStringList{"Tickora Kopie 2026-03-10 06-30-05.ini"});
        EXPECT_EQ(copy, AppDataFolder + "Tickora Kopie 2026-03-10 06-30-05.ini");
        EXPECT_EQ(ReadFileBytes(copy), before);
    } else {
        EXPECT_TRUE(Copies().isEmpty()) << Copies().join(", ").toStdString();
        EXPECT_TRUE(copy.isEmpty());
    }
    TMemIniFile saved;
    ASSERT_TRUE(saved.LoadFromFile(Path()));
    EXPECT_EQ(saved.ReadInteger("Settings", "StandardSoundModus", 0), 1) << "the file holds the program's state";

    // The program's own file is replaced by the next save without another copy.
    FClock.Set("2026-03-10 06:31:00");
    ASSERT_TRUE(Save());
    EXPECT_TRUE(FGuard.TakeKeptCopy().isEmpty());
    EXPECT_EQ(Copies().size(), c.Kept ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileKeeping,
    testing::Values(TKeepCase{"UnreadableAtStartMendedMeanwhile", Unreadable, false, OthersFile, true},
                    TKeepCase{"MissingAtStartCameMeanwhile", NoFile, true, OthersFile, true},
                    TKeepCase{"ChangedByHandMeanwhile", OwnFile, true, OthersFile, true},
                    TKeepCase{"AsLoaded", OwnFile, true, NoFile, false},
                    TKeepCase{"RemovedMeanwhile", OwnFile, true, Removed, false},
                    TKeepCase{"MissingThroughout", NoFile, true, NoFile, false}),
    [](const testing::TestParamInfo<TKeepCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(SettingsFile, CopiesInTheSameSecondGetNumbersAndWhatCannotBeKeptIsNotReplaced)
{
    ASSERT_TRUE(Load());
    for (int i = 1; i <= 3; ++i) {
        const QByteArray foreign = "[Zeitplan]\r\nItem1=1 | 0" + QByteArray::number(i) + ":00 | x.wav\r\n";
        ASSERT_TRUE(WriteFileBytes(Path(), foreign));
        ASSERT_TRUE(Save());
        const QString expected = i == 1 ? QStringLiteral("Tickora Kopie 2026-03-10 06-00-10.ini")
                                        : QStringLiteral("Tickora Kopie 2026-03-10 06-00-10 (%1).ini").arg(i);
        EXPECT_EQ(FGuard.TakeKeptCopy(), AppDataFolder + expected);
        EXPECT_EQ(ReadFileBytes(AppDataFolder + expected), foreign);
    }
    // Every name of this second taken: the foreign file stays as it is, the save fails and tries
    // again next time.
    for (int i = 4; i <= 100; ++i)
        ASSERT_TRUE(WriteFileBytes(AppDataFolder + QStringLiteral("Tickora Kopie 2026-03-10 06-00-10 (%1).ini").arg(i), ""));
    ASSERT_TRUE(WriteFileBytes(Path(), kOthersSchedule));
    FPlan.SetStandardSoundModus(TSoundModus::sm15Min);
    EXPECT_FALSE(Save());
    EXPECT_EQ(ReadFileBytes(Path()), kOthersSchedule);
    EXPECT_TRUE(FPlan.Changed());
    FClock.Set("2026-03-10 06:00:11");
    ASSERT_TRUE(Save());
    EXPECT_EQ(ReadFileBytes(FGuard.TakeKeptCopy()), kOthersSchedule);
    EXPECT_FALSE(FPlan.Changed());
}

// What stands in the file's place and cannot be read (so cannot be copied) is moved aside whole by
// the first save, under the copy's name, and the program's state takes its place. A link is moved
// itself: never followed, so nothing is written where it points.
namespace {

struct TUnreadableCase {
    const char* Name;
    std::function<void(const QString& APath)> Make;
    // The thing moved aside is what was made.
    std::function<void(const QString& AAside)> Check;
    bool NeedsNoReadPermission = false;
};

void PrintTo(const TUnreadableCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

QString Nowhere()
{
    return TestEnvironment::TempRoot() + QStringLiteral("/nirgends/Tickora.ini");
}

const TUnreadableCase kUnreadableCases[] = {
    {"Folder",
     [](const QString& APath) {
         ASSERT_TRUE(QDir().mkpath(APath + "/darin"));
     },
     [](const QString& AAside) { EXPECT_TRUE(QFileInfo(AAside + "/darin").isDir()); }},
    {"LinkToDevZero",
     [](const QString& APath) { ASSERT_TRUE(QFile::link("/dev/zero", APath)); },
     [](const QString& AAside) { EXPECT_EQ(QFileInfo(AAside).symLinkTarget(), "/dev/zero"); }},
    {"LinkToNothing",
     [](const QString& APath) { ASSERT_TRUE(QFile::link(Nowhere(), APath)); },
     [](const QString& AAside) {
         EXPECT_EQ(QFileInfo(AAside).symLinkTarget(), Nowhere());
         EXPECT_FALSE(QFileInfo::exists(Nowhere())) << "nothing is written where the link points";
     }},
    {"LargerThanTheReadLimit",
     [](const QString& APath) {
         QFile big(APath);
         ASSERT_TRUE(big.open(QIODevice::WriteOnly));
         ASSERT_TRUE(big.resize(70LL * 1024 * 1024));
     },
     [](const QString& AAside) { EXPECT_EQ(QFileInfo(AAside).size(), 70LL * 1024 * 1024); }},
    {"NoReadPermission",
     [](const QString& APath) {
         ASSERT_TRUE(WriteFileBytes(APath, "[Settings]\r\nPlayerVolume=30\r\n"));
         ASSERT_EQ(::chmod(QFile::encodeName(APath).constData(), 0200), 0);
     },
     [](const QString& AAside) { EXPECT_EQ(QFileInfo(AAside).size(), 29); }, true},
};

class SettingsFileUnreadable : public SettingsFile, public testing::WithParamInterface<TUnreadableCase> {};

} // namespace

TEST_P(SettingsFileUnreadable, TheFirstSaveMovesItAsideAndWritesTheState)
{
    const TUnreadableCase& c = GetParam();
    if (c.NeedsNoReadPermission && ::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    c.Make(Path());
    EXPECT_FALSE(Load());
    EXPECT_EQ(FPlan.Sound().StandardSoundFilename, "Kuckucksuhr.wav");

    FClock.Set("2026-03-10 07:05:30");
    FPlan.SetStandardSoundModus(TSoundModus::sm60Min);
    ASSERT_TRUE(Save());
    const QString aside = AppDataFolder + QStringLiteral("Tickora Kopie 2026-03-10 07-05-30.ini");
    c.Check(aside);
    const TSettingsFileGuard::TMovedAside moved = FGuard.TakeMovedAside();
    EXPECT_EQ(moved.NewPlace, aside);
    EXPECT_FALSE(moved.Reason.isEmpty());
    EXPECT_TRUE(FGuard.TakeKeptCopy().isEmpty());
    EXPECT_TRUE(QFileInfo(Path()).isFile() && !QFileInfo(Path()).isSymLink());
    TMemIniFile saved;
    ASSERT_TRUE(saved.LoadFromFile(Path()));
    EXPECT_EQ(saved.ReadInteger("Settings", "StandardSoundModus", 0), 1);
    EXPECT_EQ(saved.ReadString("Settings", "StandardSoundFilename", ""), "Kuckucksuhr.wav");

    // The program's own file from now on: replaced as usual, nothing more moved aside.
    ASSERT_TRUE(Save());
    EXPECT_TRUE(FGuard.TakeMovedAside().NewPlace.isEmpty());
    EXPECT_EQ(QDir(AppDataFolder).entryList({"Tickora Kopie *"}, QDir::AllEntries | QDir::System).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFileUnreadable, testing::ValuesIn(kUnreadableCases),
                         [](const testing::TestParamInfo<TUnreadableCase>& AInfo) { return std::string(AInfo.param.Name); });

// The reason names what is wrong, in words the user can act on.
TEST_F(SettingsFile, TheReasonSaysWhyTheFileCannotBeRead)
{
    ASSERT_TRUE(QDir().mkpath(Path()));
    EXPECT_EQ(UnreadableReason(Path()), "an ihrer Stelle steht ein Ordner");
    ASSERT_TRUE(QDir(Path()).removeRecursively());
    ASSERT_TRUE(QFile::link(Nowhere(), Path()));
    EXPECT_EQ(UnreadableReason(Path()),
              QStringLiteral("sie ist eine Verknüpfung auf „%1“, das es nicht gibt").arg(Nowhere()));
    ASSERT_TRUE(QFile::remove(Path()));
    ASSERT_TRUE(QFile::link("/dev/zero", Path()));
    EXPECT_EQ(UnreadableReason(Path()), "sie ist eine Verknüpfung auf „/dev/zero“, keine gewöhnliche Datei");
    ASSERT_TRUE(QFile::remove(Path()));
    QFile big(Path());
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(70LL * 1024 * 1024));
    big.close();
    EXPECT_EQ(UnreadableReason(Path()), "sie ist mit 70 MiB größer als die 64 MiB, die eine Einstellungsdatei haben darf");
}

// Where nothing can be renamed either, the thing stays as it is and the save fails.
TEST_F(SettingsFile, WhatCannotBeMovedAsideIsLeftAndTheSaveFails)
{
    ASSERT_TRUE(QDir().mkpath(Path()));
    EXPECT_FALSE(Load());
    FClock.Set("2026-03-10 07:05:30");
    for (int i = 1; i <= 100; ++i)
        ASSERT_TRUE(QDir().mkpath(AppDataFolder + QStringLiteral("Tickora Kopie 2026-03-10 07-05-30%1.ini")
                                                      .arg(i > 1 ? QStringLiteral(" (%1)").arg(i) : QString())));
    EXPECT_FALSE(Save());
    EXPECT_TRUE(QFileInfo(Path()).isDir());
    EXPECT_TRUE(FGuard.TakeMovedAside().NewPlace.isEmpty());
}

// At a close whose save fails, the state goes to a dated file elsewhere, a complete settings file;
// when the settings file holds the state already, nothing is written.
TEST_F(SettingsFile, TheStateThatCannotBeSavedIsRescuedIntoAnotherFolder)
{
    WriteIni("[Eigenes]\r\nWert=1\r\n[Zeitplan]\r\nItem1=1 | 07:30 | a.wav\r\n");
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Save());
    ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), 0444), 0);
    const QString folder = TestEnvironment::TempRoot() + QStringLiteral("/state/tickora/");
    EXPECT_FALSE(RescueSettings(Path(), FSettings, FPlan, folder).Needed);
    EXPECT_FALSE(QFileInfo::exists(folder));

    FClock.Set("2026-03-10 07:05:30");
    FPlan.SetStandardSoundModus(TSoundModus::sm15Min);
    EXPECT_FALSE(Save());
    const TRescueResult rescue = RescueSettings(Path(), FSettings, FPlan, folder);
    EXPECT_TRUE(rescue.Needed);
    EXPECT_EQ(rescue.Path, folder + "Tickora Kopie 2026-03-10 07-05-30.ini");
    EXPECT_TRUE(FPlan.Changed()) << "the settings file still lacks the change";
    TMemIniFile rescued;
    ASSERT_TRUE(rescued.LoadFromFile(rescue.Path));
    EXPECT_EQ(rescued.ReadInteger("Settings", "StandardSoundModus", 0), 3);
    EXPECT_EQ(rescued.ReadString("Zeitplan", "Item1", ""), "1 | 07:30 | a.wav");
    EXPECT_EQ(rescued.ReadString("Eigenes", "Wert", ""), "1") << "what the program keeps of the file goes along";

    // A folder that takes nothing either: needed, and nowhere written.
    const QString blocked = TestEnvironment::TempRoot() + QStringLiteral("/blockiert");
    ASSERT_TRUE(WriteFileBytes(blocked, "x"));
    const TRescueResult failed = RescueSettings(Path(), FSettings, FPlan, blocked + "/tickora/");
    EXPECT_TRUE(failed.Needed);
    EXPECT_TRUE(failed.Path.isEmpty());
}
