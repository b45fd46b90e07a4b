// A settings file the load did not take whole (the next save would lose or change some of what it
// says) is kept as a dated copy by the first save, once, and the reasons go with the copy; a file the
// program wrote itself raises nothing.
#include "ScheduleTestSupport.h"
#include "schedule/IniFile.h"
#include "schedule/MainSettings.h"
#include "schedule/MinuteTime.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"

#include <QDir>

#include <gtest/gtest.h>

#include <ostream>

using ScheduleTestSupport::At;
using ScheduleTestSupport::ReadFileBytes;
using ScheduleTestSupport::TManualClock;
using ScheduleTestSupport::WriteFileBytes;

namespace {

// The settings file lives in the app data folder; Load fills FSettings and FPlan and records in
// FGuard what it could not take, and the next Save reads that from the same guard to decide
// whether to keep a copy.
class NotTakenWhole : public ScheduleTestSupport::TScheduleFolders {
protected:
    QString Path() const { return SettingsFilename(); }
    bool Load() { return LoadSettingsFile(Path(), FSettings, FPlan, FGuard); }
    bool Save() { return SaveSettingsFile(Path(), FSettings, FPlan, FGuard); }
    // Hidden files are listed too and sorted by name, so the count of kept copies covers every
    // copy the saves made.
    QStringList Copies() const
    {
        return QDir(AppDataFolder).entryList({"Tickora Kopie *"}, QDir::Files | QDir::Hidden, QDir::Name);
    }
    // "hh:mm sound days text" per entry.
    QStringList Rows() const
    {
        QStringList rows;
        // Rows follow the plan's order, so a comparison with a case's Rows depends on the order
        // the load gave the entries.
        for (int i = 0; i < FPlan.Count(); ++i) {
            const TPlanzeit* e = FPlan.GetZeiten(i);
            // An entry for every day reads "täglich" in German, and an empty text leaves a
            // trailing space, as in "08:00 b.wav täglich ".
            rows.append(QStringLiteral("%1 %2 %3 %4").arg(e->ZeitString(), e->Filename(), WochentageText(e->Wochentage()),
                                                          e->Ansage()));
        }
        return rows;
    }

    // The name of a kept copy is taken from this clock at the save, so tests set it just before
    // saving.
    TManualClock FClock{At("2026-03-10 06:00:10")};
    TMainSettings FSettings;
    TPlan FPlan;
    TSettingsFileGuard FGuard;
};

struct TNotTakenCase {
    const char* Name;
    // Raw bytes, written as they are, so encodings, CRLF line ends and odd bytes reach the load
    // unchanged.
    QByteArray File;
    const char* Reason;  // a part of what the user is told
    QStringList Rows;    // what the load took
};

void PrintTo(const TNotTakenCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class NotTakenWholeCases : public NotTakenWhole, public testing::WithParamInterface<TNotTakenCase> {};

// Two readable items that most cases build on by adding what the load cannot take.
const QByteArray kTwoItems = "[Zeitplan]\r\nItem1=1 | 07:00 | a.wav\r\nItem2=1 | 08:00 | b.wav\r\n";

} // namespace

TEST_P(NotTakenWholeCases, TheFirstSaveKeepsTheFileAsItWasAndSaysWhy)
{
    const TNotTakenCase& c = GetParam();
    ASSERT_TRUE(WriteFileBytes(Path(), c.File));
    ASSERT_TRUE(Load());
    EXPECT_EQ(Rows(), c.Rows);

    // The copy's name comes from this moment: 06:30:05 gives "... 06-30-05.ini", with the colons
    // written as hyphens.
    FClock.Set("2026-03-10 06:30:05");
    ASSERT_TRUE(Save());
    const QString copy = FGuard.TakeKeptCopy();
    EXPECT_EQ(copy, AppDataFolder + "Tickora Kopie 2026-03-10 06-30-05.ini");
    // Compared byte for byte, so the copy is the file as found and not the program's rewrite of
    // it.
    EXPECT_EQ(ReadFileBytes(copy), c.File) << "kept as it was";
    const QString reasons = FGuard.TakeKeptReasons().join(QStringLiteral("; "));
    // Only a part of the reasons is matched, so the rest of each message may change without
    // breaking the cases.
    EXPECT_TRUE(reasons.contains(QString::fromUtf8(c.Reason))) << reasons.toStdString();

    // Once: the saved file is the program's own, and holds what was taken.
    FClock.Set("2026-03-10 06:31:00");
    // After the first save the file on disk is the program's own, so a second save must keep no
    // copy and the folder must still hold exactly one.
    ASSERT_TRUE(Save());
    EXPECT_TRUE(FGuard.TakeKeptCopy().isEmpty());
    EXPECT_EQ(Copies().size(), 1);
    // Loading the saved file again must give the same rows and raise no reason, so what the first
    // load took is carried through whole.
    ASSERT_TRUE(Load());
    EXPECT_EQ(Rows(), c.Rows);
    EXPECT_TRUE(FGuard.NotTaken().isEmpty()) << FGuard.NotTaken().join("; ").toStdString();
}

// A few traced cases: "7.30" is no time, so that item keeps time zero and reads "00:00"; the
// 2000-character sound name drops that item and only the 08:00 one is taken; with Eintrag1 twice
// both records are taken, the second on the 08:00 entry; "Feiertag" is not taken while "Mo" is.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotTakenWholeCases,
    testing::Values(
        TNotTakenCase{"SoundNameLongerThanAnyName",
                      "[Zeitplan]\r\nItem1=1 | 07:00 | " + QByteArray(2000, 'x') + ".wav\r\nItem2=1 | 08:00 | b.wav\r\n",
                      "Soundnamen", {"08:00 b.wav täglich "}},
        TNotTakenCase{"ItemTwice",
                      "[Zeitplan]\r\nItem1=1 | 07:00 | a.wav\r\nItem1=1 | 07:15 | a.wav\r\n",
                      "„Item1“ mehrmals in [Zeitplan]", {"07:00 a.wav täglich ", "07:15 a.wav täglich "}},
        TNotTakenCase{"EintragTwice",
                      kTwoItems + "[Zeitplan-Zusatz]\r\nEintrag1=07:00 | a.wav | Mo | eins\r\n"
                                  "Eintrag1=08:00 | b.wav | Sa,So | zwei\r\n",
                      "„Eintrag1“ mehrmals in [Zeitplan-Zusatz]", {"07:00 a.wav Mo eins", "08:00 b.wav Sa, So zwei"}},
        TNotTakenCase{"SecondZusatzSection",
                      kTwoItems + "[Zeitplan-Zusatz]\r\nEintrag1=07:00 | a.wav | Mo | eins\r\n[Eigenes]\r\nWert=1\r\n"
                                  "[Zeitplan-Zusatz]\r\nEintrag1=08:00 | b.wav | Sa | zwei\r\n",
                      "Abschnitt, der mehrmals vorkommt", {"07:00 a.wav Mo eins", "08:00 b.wav Sa zwei"}},
        TNotTakenCase{"OneLineOfAnotherEncoding",
                      "[Zeitplan]\r\n; Glocke f\xFCr die T\xFCr\r\nItem1=1 | 07:00 | Türglocke.mp3\r\n"
                      "[Zeitplan-Zusatz]\r\nEintrag1=07:00 | Türglocke.mp3 | Mo | für Oma\r\n",
                      "Zeichenkodierung", {"07:00 Türglocke.mp3 Mo für Oma"}},
        TNotTakenCase{"KeyInTheScheduleThatIsNoItem",
                      kTwoItems + "Notiz=Wecker für Montag\r\n", "unbekannte Zeilen in [Zeitplan]",
                      {"07:00 a.wav täglich ", "08:00 b.wav täglich "}},
        TNotTakenCase{"ItemWithATimeThatIsNone",
                      "[Zeitplan]\r\nItem1=1 | 7.30 | a.wav\r\n", "nicht ganz lesen", {"00:00 a.wav täglich "}},
        TNotTakenCase{"ItemWithAFourthWord",
                      "[Zeitplan]\r\nItem1=1 | 07:30 | a.wav | Sa\r\n", "nicht ganz lesen", {"07:30 a.wav täglich "}},
        TNotTakenCase{"RecordWithoutItsEntry",
                      kTwoItems + "[Zeitplan-Zusatz]\r\nEintrag1=09:00 | a.wav | Mo | neun\r\n", "ohne passenden Eintrag",
                      {"07:00 a.wav täglich ", "08:00 b.wav täglich "}},
        TNotTakenCase{"RecordWithATimeThatIsNone",
                      kTwoItems + "[Zeitplan-Zusatz]\r\nEintrag1=7.00 | a.wav | Mo | sieben\r\n", "nicht lesen ließen",
                      {"07:00 a.wav täglich ", "08:00 b.wav täglich "}},
        TNotTakenCase{"DayThatIsNone",
                      kTwoItems + "[Zeitplan-Zusatz]\r\nEintrag1=07:00 | a.wav | Mo,Feiertag | eins\r\n",
                      "unbekannte Wochentage", {"07:00 a.wav Mo eins", "08:00 b.wav täglich "}},
        TNotTakenCase{"LinesBeforeTheFirstSection",
                      "Wecker=an\r\n" + kTwoItems, "vor dem ersten Abschnitt",
                      {"07:00 a.wav täglich ", "08:00 b.wav täglich "}},
        TNotTakenCase{"Utf16WithAnOddByteAtTheEnd",
                      EncodeText(QString::fromLatin1(kTwoItems), TTextEncoding::teUtf16LE) + "\x41",
                      "nicht lesen ließen", {"07:00 a.wav täglich ", "08:00 b.wav täglich "}},
        TNotTakenCase{"FontNameLongerThanAnyName",
                      "[MainForm]\r\nFontName=" + QByteArray(2000, 'f') + "\r\n" + kTwoItems, "länger als jeder",
                      {"07:00 a.wav täglich ", "08:00 b.wav täglich "}}),
    [](const testing::TestParamInfo<TNotTakenCase>& AInfo) { return std::string(AInfo.param.Name); });

namespace {

struct TOwnFileCase {
    const char* Name;
    TTextEncoding Encoding; // the file's as the program found it, which it keeps
};

class ProgramWrittenFiles : public NotTakenWhole, public testing::WithParamInterface<TOwnFileCase> {
protected:
    // Adds an entry straight to the fixture's plan; a time that does not parse stops the test
    // before anything is saved.
    void Add(const char* AHHMM, const QString& AFilename, TWochentage ATage, const QString& AAnsage, bool AChecked = true)
    {
        auto entry = std::make_unique<TPlanzeit>();
        TDateTime time = 0;
        ASSERT_TRUE(TryParseTimeOfDay(QString::fromLatin1(AHHMM), time));
        entry->SetChecked(AChecked);
        entry->SetZeit(time);
        entry->SetFilename(AFilename);
        entry->SetWochentage(ATage);
        entry->SetAnsage(AAnsage);
        FPlan.Add(std::move(entry), true);
    }
};

} // namespace

// Everything the program writes it reads back whole, in every encoding it keeps: no copy, no message.
TEST_P(ProgramWrittenFiles, RaiseNothingWhenReadBack)
{
    // An unknown section with a key and a line without "=" is content the program keeps, so
    // loading it in any of the four encodings must raise nothing.
    ASSERT_TRUE(WriteFileBytes(Path(), EncodeText(QStringLiteral("[Eigenes]\r\nWert=1\r\nnurSchluessel\r\n"),
                                                  GetParam().Encoding)));
    ASSERT_TRUE(Load());
    ASSERT_TRUE(FGuard.NotTaken().isEmpty()) << FGuard.NotTaken().join("; ").toStdString();

    // The values below are ones the file format has to carry: "|" and "\" in a text, an emoji,
    // leading and trailing spaces, an empty sound name, a lone surrogate, and three entries
    // sharing 07:30.
    FPlan.Sound().StandardSoundFilename = QStringLiteral("Türglocke.mp3");
    FSettings.Font.Name = QStringLiteral("Schrift für Größe 🔔");
    Add("07:30", "Türglocke.mp3", 0x1F, QStringLiteral("Tabletten | nehmen \\ für Oma 🔔"));
    Add("07:30", "Türglocke.mp3", 0x60, QStringLiteral("  zweite gleiche  "));
    Add("07:30", "Türglocke.mp3", kAlleWochentage, QString());
    Add("12:00", QString(), kAlleWochentage, QStringLiteral("mit Standardsound"), false);
    Add("23:59", QStringLiteral("Größe € ½.wav"), 0x40, QString(QChar(0xD800)) + QStringLiteral(" allein"));
    ASSERT_TRUE(Save());
    // A save after a load that took everything keeps no copy.
    ASSERT_TRUE(FGuard.TakeKeptCopy().isEmpty());
    // The rows are compared sorted, so only the set of entries, not their order, has to survive
    // the round trip.
    QStringList rows = Rows();
    rows.sort();

    ASSERT_TRUE(Load());
    EXPECT_TRUE(FGuard.NotTaken().isEmpty()) << FGuard.NotTaken().join("; ").toStdString();
    QStringList again = Rows();
    again.sort();
    EXPECT_EQ(again, rows);
    // Saving the read-back file again must still keep no copy, and none may have been made along
    // the way.
    ASSERT_TRUE(Save());
    EXPECT_TRUE(FGuard.TakeKeptCopy().isEmpty());
    EXPECT_TRUE(Copies().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Encodings, ProgramWrittenFiles,
                         testing::Values(TOwnFileCase{"Utf8", TTextEncoding::teUtf8},
                                         TOwnFileCase{"Utf8Mark", TTextEncoding::teUtf8Bom},
                                         TOwnFileCase{"Utf16LE", TTextEncoding::teUtf16LE},
                                         TOwnFileCase{"Utf16BE", TTextEncoding::teUtf16BE}),
                         [](const testing::TestParamInfo<TOwnFileCase>& AInfo) { return std::string(AInfo.param.Name); });

// In English the user is told why in English, and the file is read and written as in German: a
// file written in one language loads unchanged in the other.
TEST_F(NotTakenWhole, InEnglishTheReasonsAreEnglishAndTheFileStaysAsInGerman)
{
    // The English translation is loaded for the whole test and unloaded when it ends.
    const ScheduleTestSupport::TUiLanguage english("en", "en_US");
    ASSERT_TRUE(english.Loaded());
    // The file holds three things the load cannot take: a line before the first section, an
    // unknown key in [Zeitplan], and an unknown day name.
    ASSERT_TRUE(WriteFileBytes(Path(), "Wecker=an\r\n" + kTwoItems + "Notiz=x\r\n[Zeitplan-Zusatz]\r\n"
                                       "Eintrag1=07:00 | a.wav | Mo,Feiertag | eins\r\n"
                                       "Eintrag2=08:00 | b.wav | Sa,So,Einmalig 24.12.2026 | zwei\r\n"));
    ASSERT_TRUE(Load());
    // The rows show the days in English, while the file itself keeps the German day names.
    EXPECT_EQ(Rows(), (QStringList{"07:00 a.wav Mon eins", "08:00 b.wav Sat, Sun zwei"}));
    FClock.Set("2026-03-10 06:30:05");
    ASSERT_TRUE(Save());
    const QStringList reasons = FGuard.TakeKeptReasons();
    // Each reason is matched as a whole English entry of the list, not as a part of a longer
    // message.
    for (const char* reason : {"lines before the first section", "unknown lines in [Zeitplan]", "unknown days of the week"})
        EXPECT_TRUE(reasons.contains(QString::fromLatin1(reason))) << reasons.join("; ").toStdString();
    const QByteArray saved = ReadFileBytes(Path());
    // The saved file keeps the German day names and drops the unknown "Feiertag", so a file
    // written in English loads the same in German.
    EXPECT_TRUE(saved.contains("Eintrag1=07:00 | a.wav | Mo | eins\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Eintrag2=08:00 | b.wav | Do,Einmalig 24.12.2026 | zwei\r\n")) << saved.toStdString();
}
