// The entries' weekdays and spoken texts in the settings file: a section of their own beside the
// unchanged [Zeitplan] items, matched to the items by time and sound.
#include "ScheduleTestSupport.h"
#include "schedule/IniFile.h"
#include "schedule/MainSettings.h"
#include "schedule/MinuteTime.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"
#include "schedule/ZeitplanZusatz.h"

#include <gtest/gtest.h>

using ScheduleTestSupport::At;
using ScheduleTestSupport::ReadFileBytes;
using ScheduleTestSupport::TManualClock;
using ScheduleTestSupport::WriteFileBytes;

namespace {

constexpr TWochentage kMo = 0x01;
constexpr TWochentage kSa = 0x20;
constexpr TWochentage kSaSo = 0x60;

// Load fills and Save writes the fixture's own settings, plan and guard, so a Save followed by a
// Load checks a round trip through the file at Path().
class ZeitplanZusatz : public ScheduleTestSupport::TScheduleFolders {
protected:
    QString Path() const { return SettingsFilename(); }
    // ASSERT_TRUE inside this helper ends only the helper, not the test, so a failed write is
    // reported but the test goes on.
    void WriteIni(const char* AText) { ASSERT_TRUE(WriteFileBytes(Path(), QByteArray(AText))); }
    bool Load() { return LoadSettingsFile(Path(), FSettings, FPlan, FGuard); }
    bool Save() { return SaveSettingsFile(Path(), FSettings, FPlan, FGuard); }
    QByteArray Saved() const { return ReadFileBytes(Path()); }

    // Builds a checked entry at AHHMM and hands it to FPlan. The reference is taken before the
    // move, and it stays usable because moving the unique_ptr leaves the entry itself in place.
    TPlanzeit& Add(const char* AHHMM, const char* AFilename, TWochentage ATage = kAlleWochentage,
                   const QString& AAnsage = QString())
    {
        auto entry = std::make_unique<TPlanzeit>();
        TDateTime time = 0;
        // EXPECT is used rather than ASSERT because a fatal gtest assertion cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(TryParseTimeOfDay(QString::fromLatin1(AHHMM), time));
        entry->SetChecked(true);
        entry->SetZeit(time);
        entry->SetFilename(QString::fromUtf8(AFilename));
        entry->SetWochentage(ATage);
        entry->SetAnsage(AAnsage);
        TPlanzeit& ref = *entry;
        FPlan.Add(std::move(entry), true);
        return ref;
    }

    // "hh:mm sound days text" per entry, days as the list shows them.
    QStringList Rows() const
    {
        // An empty sound or text leaves its blank in place, so "12:00  täglich " has two inner
        // blanks and a trailing one.
        QStringList rows;
        for (int i = 0; i < FPlan.Count(); ++i) {
            const TPlanzeit* e = FPlan.GetZeiten(i);
            rows.append(QStringLiteral("%1 %2 %3 %4").arg(e->ZeitString(), e->Filename(), WochentageText(e->Wochentage()),
                                                          e->Ansage()));
        }
        return rows;
    }

    // Loading reckons each entry's next moment from this Tuesday 06:00:10, as the check against
    // Saturday 14 March shows.
    TManualClock FClock{At("2026-03-10 06:00:10")}; // a Tuesday
    TMainSettings FSettings;
    TPlan FPlan;
    TSettingsFileGuard FGuard;
};

} // namespace

TEST_F(ZeitplanZusatz, OnlyEntriesWithDaysOrTextGetARecordAfterTheUnchangedItems)
{
    // Only the 12:00 entry, daily and without text, gets no record, so the three records are
    // numbered 1 to 3 on their own rather than after the items.
    Add("07:30", "Kuckucksuhr.wav", kWerktage, QStringLiteral("Tabletten nehmen"));
    Add("12:00", "");
    Add("18:00", "Gong.wav", kAlleWochentage, QStringLiteral("Feierabend"));
    Add("20:00", "", kSaSo);
    ASSERT_TRUE(Save());
    const QByteArray bytes = Saved();
    // Every day is written as an empty days field, and each record repeats time and sound, the key
    // it is matched back by. Each section ends with an empty line.
    EXPECT_TRUE(bytes.endsWith("[Zeitplan]\r\n"
                               "Item1=1 | 07:30 | Kuckucksuhr.wav\r\nItem2=1 | 12:00 | \r\nItem3=1 | 18:00 | Gong.wav\r\n"
                               "Item4=1 | 20:00 | \r\n\r\n"
                               "[Zeitplan-Zusatz]\r\n"
                               "Eintrag1=07:30 | Kuckucksuhr.wav | Mo,Di,Mi,Do,Fr | Tabletten nehmen\r\n"
                               "Eintrag2=18:00 | Gong.wav |  | Feierabend\r\n"
                               "Eintrag3=20:00 |  | Sa,So | \r\n\r\n"))
        << bytes.toStdString();

    // Fresh objects are used, so every value checked comes from the file and not from the entries
    // still in memory.
    TPlan plan;
    TMainSettings settings;
    TSettingsFileGuard guard;
    ASSERT_TRUE(LoadSettingsFile(Path(), settings, plan, guard));
    // Rows() reads FPlan, so the loaded plan is copied into it.
    FPlan.Assign(plan);
    EXPECT_EQ(Rows(), (QStringList{"07:30 Kuckucksuhr.wav Mo–Fr Tabletten nehmen", "12:00  täglich ",
                                   "18:00 Gong.wav täglich Feierabend", "20:00  Sa, So "}));
    // Loaded on Tuesday at 06:00: the weekend entry's next moment is Saturday.
    EXPECT_EQ(plan.GetZeiten(3)->Zeit(), At("2026-03-14 20:00:00"));

    // Nothing to store: no section at all.
    FPlan.Clear();
    Add("07:30", "a.wav");
    ASSERT_TRUE(Save());
    EXPECT_FALSE(Saved().contains("Zeitplan-Zusatz"));
}

// What a program that knows only the [Zeitplan] items does to the file: it keeps the other section
// as it is and rewrites the items, here after deleting or changing an entry.
TEST_F(ZeitplanZusatz, AReaderOfTheOldKeysLeavesEntriesDailyNeverOnAnotherEntrysDays)
{
    Add("08:00", "a.wav", kWerktage, QStringLiteral("Arbeit"));
    Add("09:00", "b.wav", kSaSo);
    Add("10:00", "c.wav", kAlleWochentage, QStringLiteral("Pause"));
    Add("11:00", "d.wav", kMo);
    ASSERT_TRUE(Save());

    // old stands for the other program: it leaves [Zeitplan-Zusatz] alone and only replaces the
    // items.
    TMemIniFile old;
    ASSERT_TRUE(old.LoadFromFile(Path()));
    old.EraseSection(QStringLiteral("Zeitplan"));
    // The 08:00 entry deleted, the 11:00 one moved to 09:00 with b's sound, a new one at 08:00 with
    // another sound.
    old.WriteString(QStringLiteral("Zeitplan"), QStringLiteral("Item1"), QStringLiteral("1 | 08:00 | x.wav"));
    old.WriteString(QStringLiteral("Zeitplan"), QStringLiteral("Item2"), QStringLiteral("1 | 09:00 | b.wav"));
    old.WriteString(QStringLiteral("Zeitplan"), QStringLiteral("Item3"), QStringLiteral("1 | 09:00 | d.wav"));
    // c's item is now unchecked but keeps its time and sound, so its record still applies and the
    // text Pause comes back.
    old.WriteString(QStringLiteral("Zeitplan"), QStringLiteral("Item4"), QStringLiteral("0 | 10:00 | c.wav"));
    ASSERT_TRUE(old.UpdateFile(Path()));

    ASSERT_TRUE(Load());
    EXPECT_EQ(Rows(), (QStringList{"08:00 x.wav täglich ", "09:00 b.wav Sa, So ", "09:00 d.wav täglich ",
                                   "10:00 c.wav täglich Pause"}));
    // The next save writes the section anew: the records of entries gone are gone with them, and
    // the section follows the items again.
    ASSERT_TRUE(Save());
    TMemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(Path()));
    EXPECT_EQ(ini.Sections().mid(ini.Sections().size() - 2), (QStringList{"Zeitplan", "Zeitplan-Zusatz"}));
    // Only b and c still have days or text, so the rewritten section holds two records, renumbered
    // from 1.
    EXPECT_EQ(ini.Keys(QStringLiteral("Zeitplan-Zusatz")), (QStringList{"Eintrag1", "Eintrag2"}));
}

// Eintrag1 (b.wav) matches Item3 B.wav ignoring case, and Eintrag2 at 7:00 with no sound matches
// Item2. Eintrag3 (A.WAV) takes Item1 before Eintrag6 can, so Eintrag6 finds no free item.
// Eintrag4 has no item at 08:00, Eintrag5 has no valid time and Eintrag7 has no value, so all are
// dropped. Item4 at 09:00 stays daily.
TEST_F(ZeitplanZusatz, RecordsMatchByTimeAndSoundIgnoringCaseAndTheRestIsDropped)
{
    WriteIni("[Zeitplan-Zusatz]\r\n"
             "Eintrag3=07:00 | A.WAV | Sa | drei\r\n" // numbers give the order, not the lines
             "Eintrag1=07:00 | b.wav | Mo | eins\r\n"
             "Eintrag2=7:00 | | So | Standard\r\n"
             "Eintrag4=08:00 | a.wav | Mo | keiner um acht\r\n"
             "Eintrag5=25:99 | a.wav | Mo | keine Zeit\r\n"
             "Eintrag6=07:00 | a.wav | Mo | ein zweiter Satz für a\r\n"
             "Eintrag7\r\n"
             "[Zeitplan]\r\n"
             "Item1=1 | 07:00 | a.wav\r\n"
             "Item2=1 | 07:00 | \r\n"
             "Item3=1 | 07:00 | B.wav\r\n"
             "Item4=1 | 09:00 | a.wav\r\n");
    ASSERT_TRUE(Load());
    // The rows are not in item order, since the entry without a sound comes first, so the plan
    // orders the loaded entries itself.
    EXPECT_EQ(Rows(), (QStringList{"07:00  So Standard", "07:00 a.wav Sa drei", "07:00 B.wav Mo eins",
                                   "09:00 a.wav täglich "}));
}

TEST_F(ZeitplanZusatz, UnknownDayNamesAreIgnoredAndNoDayAtAllMeansEveryDay)
{
    // Day names match ignoring case and surrounding blanks, and full names count as well as short
    // ones. Unknown names and repeats drop out, and ';' is no separator. A list left with no day,
    // or with all seven, shows as every day.
    const struct {
        const char* Days;
        const char* Shown;
    } cases[] = {{"Mo,Xy,Fr", "Mo, Fr"},         {" mo , FR ", "Mo, Fr"}, {"Montag,Dienstag,mittwoch", "Mo–Mi"},
                 {"Sonntag;Samstag", "täglich"}, {"foo", "täglich"},      {"", "täglich"},
                 {",,,", "täglich"},             {"Mo,Mo,Di", "Mo, Di"},  {"Mo,Di,Mi,Do,Fr,Sa,So", "täglich"}};
    for (const auto& c : cases) {
        // Each case rewrites the whole file, and the count of 1 shows that a Load replaces the
        // plan instead of adding to it.
        WriteIni(QByteArray("[Zeitplan]\r\nItem1=1 | 07:00 | a.wav\r\n[Zeitplan-Zusatz]\r\nEintrag1=07:00 | a.wav | ")
                     .append(c.Days)
                     .append(" | Text\r\n")
                     .constData());
        ASSERT_TRUE(Load());
        ASSERT_EQ(FPlan.Count(), 1);
        EXPECT_EQ(WochentageText(FPlan.GetZeiten(0)->Wochentage()), QString::fromUtf8(c.Shown)) << c.Days;
        EXPECT_EQ(FPlan.GetZeiten(0)->Ansage(), "Text") << c.Days;
    }
}

TEST_F(ZeitplanZusatz, DuplicatedEntriesKeepTheirOwnValuesInTheirOrder)
{
    // Three identical items share two records, which go to the items in order. The unchecked Item2
    // therefore gets Sa and zweiter, and Item3 is left daily without text.
    WriteIni("[Zeitplan]\r\nItem1=1 | 07:00 | a.wav\r\nItem2=0 | 07:00 | a.wav\r\nItem3=1 | 07:00 | a.wav\r\n"
             "[Zeitplan-Zusatz]\r\nEintrag1=07:00 | a.wav | Mo | erster\r\nEintrag2=07:00 | a.wav | Sa | zweiter\r\n");
    ASSERT_TRUE(Load());
    QStringList found;
    for (int i = 0; i < FPlan.Count(); ++i) {
        const TPlanzeit* e = FPlan.GetZeiten(i);
        found << QStringLiteral("%1 %2 %3").arg(e->Checked() ? 1 : 0).arg(WochentageText(e->Wochentage()), e->Ansage());
    }
    // The list is sorted because the test checks which checked state goes with which days and
    // text, not the order of the entries in the plan.
    found.sort();
    EXPECT_EQ(found, (QStringList{"0 Sa zweiter", "1 Mo erster", "1 täglich "}));
    // Saved and loaded again, each keeps its own.
    ASSERT_TRUE(Save());
    ASSERT_TRUE(Load());
    QStringList again;
    for (int i = 0; i < FPlan.Count(); ++i) {
        const TPlanzeit* e = FPlan.GetZeiten(i);
        again << QStringLiteral("%1 %2 %3").arg(e->Checked() ? 1 : 0).arg(WochentageText(e->Wochentage()), e->Ansage());
    }
    again.sort();
    EXPECT_EQ(again, found);
}

TEST_F(ZeitplanZusatz, AnyTextSurvivesASaveAndALoad)
{
    // Each text puts a different part of the file format in the way: the value separator, '=', the
    // comment sign, a section header, blanks at the ends, backslashes, lone surrogate halves,
    // control characters and the longest allowed text.
    const QString texts[] = {
        QStringLiteral("Tabletten nehmen"),
        QStringLiteral("a|b||c |"),
        QStringLiteral("x = y == z="),
        QStringLiteral("; kein Kommentar"),
        QStringLiteral("[Zeitplan]"),
        QStringLiteral("  Blanks vorn und hinten  "),
        QStringLiteral("\t Tab"),
        QStringLiteral("Größe, Übung, Maß: äöüß ÄÖÜ"),
        QStringLiteral("€ – „Zitat“ — 中文 Ελληνικά 😀"),
        QStringLiteral("C:\\u0041 und \\ allein \\"),
        QStringLiteral("\u00A0geschützt\u00A0"),
        QStringLiteral("Steuer\u0001zeichen\u007F"),
        QString(QChar(0xD800)) + QStringLiteral(" halbes Paar ") + QChar(0xDC00),
        QStringLiteral("#"),
        QStringLiteral("="),
        QStringLiteral("|"),
        QString(kMaxAnsageLength, QLatin1Char('x')),
    };
    for (const QString& text : texts) {
        FPlan.Clear();
        Add("07:00", "a.wav", kAlleWochentage, text);
        // Both entries have the same time and sound, so each text must also stay with its own
        // record.
        Add("07:00", "a.wav", kSa, text + QStringLiteral("2"));
        ASSERT_TRUE(Save());
        // Every text stays on its one line.
        EXPECT_EQ(Saved().count("Eintrag"), 2);
        ASSERT_TRUE(Load());
        ASSERT_EQ(FPlan.Count(), 2);
        QStringList texts2{FPlan.GetZeiten(0)->Ansage(), FPlan.GetZeiten(1)->Ansage()};
        // The texts are sorted because the test does not check which of the two entries comes
        // first after loading.
        texts2.sort();
        EXPECT_EQ(texts2, (QStringList{text, text + QStringLiteral("2")})) << text.toStdString();
    }
}

TEST_F(ZeitplanZusatz, TheTextSurvivesInEveryEncodingTheFileComesIn)
{
    const QString text = QStringLiteral(" Ärztin | 中文 😀 ");
    // The marks are: none, the UTF-8 mark, and the UTF-16 little-endian and big-endian marks.
    for (const char* mark : {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        TMemIniFile ini;
        // After a two-byte mark no ASCII header is added, since single-byte text would not be
        // valid UTF-16. The encoding is set explicitly instead, and the section comes from
        // WriteString.
        ini.LoadFromBytes(QByteArray(mark) + (QByteArray(mark).size() == 2 ? QByteArray() : QByteArray("[Settings]\r\n")));
        if (QByteArray(mark).size() == 2)
            ini.SetEncoding(mark[0] == '\xFF' ? TTextEncoding::teUtf16LE : TTextEncoding::teUtf16BE);
        ini.WriteString(QStringLiteral("Settings"), QStringLiteral("PlayerVolume"), QStringLiteral("50"));
        ASSERT_TRUE(ini.UpdateFile(Path()));
        ASSERT_TRUE(Load());
        FPlan.Clear();
        Add("07:00", "a.wav", kWerktage, text);
        ASSERT_TRUE(Save());
        // The save keeps the mark the file came with, so the encoding is carried through Load and
        // Save.
        EXPECT_TRUE(Saved().startsWith(mark));
        ASSERT_TRUE(Load());
        ASSERT_EQ(FPlan.Count(), 1);
        EXPECT_EQ(FPlan.GetZeiten(0)->Ansage(), text);
        EXPECT_EQ(FPlan.GetZeiten(0)->Wochentage(), kWerktage);
    }
}

TEST(ZeitplanZusatzText, EscapesOnlyWhatTheFileWouldChangeAndReadsBackLineBreaksAsBlanks)
{
    EXPECT_EQ(EscapeAnsage(u"Tabletten nehmen"), "Tabletten nehmen");
    EXPECT_EQ(EscapeAnsage(u" a|b\\c "), "\\u0020a\\u007Cb\\u005Cc\\u0020");
    EXPECT_EQ(EscapeAnsage(u"Ärztin = 9 €; [x]"), "Ärztin = 9 €; [x]");
    // A line feed or carriage return read back becomes a blank, while a plain backslash followed
    // by n is left alone.
    EXPECT_EQ(UnescapeAnsage(u"a\\u000Ab\\u000D\\nc"), "a b \\nc");
    // Lower-case hex is accepted. A sequence with fewer than four hex digits, one with non-hex
    // digits, and a backslash at the end all stay as written.
    EXPECT_EQ(UnescapeAnsage(u"\\u00e4\\u12 \\uZZZZ\\"), "ä\\u12 \\uZZZZ\\");
}

TEST(ZeitplanZusatzText, DaysAreShownAsRunsAndListedOtherwise)
{
    // Three or more days in a row read as a run with a dash, or "bis" when spoken. Two days in a
    // row are listed. Sunday and Monday are not joined across the end of the week, so 0x41 gives
    // "Mo, So".
    const struct {
        TWochentage Tage;
        const char* Text;
        const char* Spoken;
    } cases[] = {{kAlleWochentage, "täglich", "täglich"},
                 {kKeinWochentag, "täglich", "täglich"},
                 {kWerktage, "Mo–Fr", "Montag bis Freitag"},
                 {kSaSo, "Sa, So", "Samstag, Sonntag"},
                 {0x15, "Mo, Mi, Fr", "Montag, Mittwoch, Freitag"},
                 {0x03, "Mo, Di", "Montag, Dienstag"},
                 {0x77, "Mo–Mi, Fr–So", "Montag bis Mittwoch, Freitag bis Sonntag"},
                 {0x7E, "Di–So", "Dienstag bis Sonntag"},
                 {0x41, "Mo, So", "Montag, Sonntag"},
                 {kSa, "Sa", "Samstag"}};
    for (const auto& c : cases) {
        EXPECT_EQ(WochentageText(c.Tage), QString::fromUtf8(c.Text));
        EXPECT_EQ(WochentageSprechtext(c.Tage), QString::fromUtf8(c.Spoken));
    }
}

// What is said of an entry's text: as much as the field takes, one line, no word and no character
// pair cut in half, however long the text from the file is.
TEST(AnsageSprechtext, TheFieldsLengthAsOneLineWithoutAWordOrACharacterCutInHalf)
{
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The field holds 200 characters, and control characters, U+2028 and BEL each become a blank,
    // even at the end. 200 x's come back whole. 199 x's followed by a two-unit smiley (201 units)
    // lose the smiley, since a cut at 200 would split the pair. With a blank inside the limit, the
    // cut moves back to the last whole word and the blank goes.
    const struct {
        const char* Name;
        QString Text;
        QString Said;
    } cases[] = {
        {"ControlCharactersAsBlanks", QStringLiteral("Tee\tziehen") + QChar(0x2028) + QStringLiteral("lassen\a"),
         QStringLiteral("Tee ziehen lassen ")},
        {"ExactlyTheFieldsLength", QString(200, QLatin1Char('x')), QString(200, QLatin1Char('x'))},
        {"CutAtTheLastWholeWord", QStringLiteral("Tee ") + QString(300, QLatin1Char('x')), QStringLiteral("Tee")},
        {"CutBetweenWords", QString(199, QLatin1Char('x')) + QStringLiteral(" Rest"), QString(199, QLatin1Char('x'))},
        {"NoPairSplit", QString(199, QLatin1Char('x')) + smiley + QStringLiteral("x"), QString(199, QLatin1Char('x'))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnsageSprechtext(c.Text), c.Said) << c.Name;
    // Ten million characters still give only the whole words that fit.
    const QString huge = QStringLiteral("Fenster zu ") + QString(10 * 1000 * 1000, QLatin1Char('x'));
    EXPECT_EQ(AnsageSprechtext(huge), QStringLiteral("Fenster zu"));
}
