// One-off dates and repeats in the days field of [Zeitplan-Zusatz]: read back as written, and read
// by the previous version (which knows only day names there) without losing the entry.
#include "ScheduleTestSupport.h"
#include "schedule/IniFile.h"
#include "schedule/Plan.h"
#include "schedule/ZeitplanZusatz.h"

#include <gtest/gtest.h>

using ScheduleTestSupport::At;

namespace {

struct TFieldCase {
    const char* Name;
    TWochentage Tage;
    TEinmalig Einmalig;
    TWiederholung Wiederholung;
    const char* Field;         // the days field as written
    TWochentage PreviousReads; // what the previous version takes from it
};

void PrintTo(const TFieldCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

class DaysField : public testing::TestWithParam<TFieldCase> {};

constexpr TWochentage kDo = 0x08;

} // namespace

TEST_P(DaysField, RoundTripsAndThePreviousVersionKeepsTheEntry)
{
    const TFieldCase& c = GetParam();
    const QString record = FormatZusatzRecord(At("2026-12-24 18:00:00"), QStringLiteral("Gong.wav"), c.Tage,
                                              QStringLiteral("Bescherung"), c.Einmalig, c.Wiederholung);
    EXPECT_EQ(record, QStringLiteral("18:00 | Gong.wav | %1 | Bescherung").arg(QString::fromUtf8(c.Field)));

    TZusatzRecord read;
    ASSERT_TRUE(ParseZusatzRecord(record, read));
    EXPECT_TRUE(read.AllDaysKnown);
    EXPECT_EQ(read.Einmalig, c.Einmalig);
    EXPECT_EQ(read.Wiederholung, c.Wiederholung);
    EXPECT_EQ(read.Ansage, QStringLiteral("Bescherung"));
    if (!c.Einmalig.Aktiv()) {
        EXPECT_EQ(read.Wochentage, c.Tage);
    }

    // The previous version read the field as day names alone: it keeps the entry on these days,
    // and notes that the file held words it did not know only where there are new ones.
    bool allKnown = true;
    EXPECT_EQ(WochentageFromIni(QString::fromUtf8(c.Field), &allKnown), c.PreviousReads);
    EXPECT_EQ(allKnown, !c.Einmalig.Aktiv() && !c.Wiederholung.Aktiv());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DaysField,
    testing::Values(
        TFieldCase{"WeekdaysAsBefore", kWerktage, {}, {}, "Mo,Di,Mi,Do,Fr", kWerktage},
        TFieldCase{"EveryDayAsBefore", kAlleWochentage, {}, {}, "", kAlleWochentage},
        TFieldCase{"OneOffWithItsWeekday", kAlleWochentage, {QDate(2026, 12, 24), false}, {},
                   "Do,Einmalig 24.12.2026", kDo},
        TFieldCase{"OneOffDone", kAlleWochentage, {QDate(2026, 12, 24), true}, {}, "Do,Einmalig 24.12.2026,Erledigt",
                   kDo},
        TFieldCase{"RepeatOnWorkdays", kWerktage, {}, {5, 10}, "Mo,Di,Mi,Do,Fr,Wiederholen 5 Min 10 Mal", kWerktage},
        TFieldCase{"RepeatEveryDay", kAlleWochentage, {}, {60, 99}, "Wiederholen 60 Min 99 Mal", kAlleWochentage},
        TFieldCase{"OneOffThatRepeats", kAlleWochentage, {QDate(2027, 1, 4), false}, {1, 1},
                   "Mo,Einmalig 04.01.2027,Wiederholen 1 Min 1 Mal", 0x01}),
    [](const testing::TestParamInfo<TFieldCase>& AInfo) { return std::string(AInfo.param.Name); });

// Hand edits: what cannot be read is left out and noted, the entry stays on its days.
TEST(DaysFieldHandEdit, UnreadableWordsAreLeftOutAndNoted)
{
    const struct {
        const char* Field;
        TWochentage Tage;
        bool Einmalig;
        int Minuten;
    } cases[] = {
        {"Mo,Einmalig 31.02.2026", 0x01, false, 0},
        {"Einmalig morgen", kAlleWochentage, false, 0},
        {"Wiederholen 0 Min 10 Mal", kAlleWochentage, false, 0},
        {"Wiederholen 61 Min 10 Mal", kAlleWochentage, false, 0},
        {"Sa,Wiederholen 5 Min", 0x20, false, 0},
        {"Erledigt", kAlleWochentage, false, 0},
        {"einmalig 1.2.2027 , erledigt,wiederholen 2 min 3 mal", kAlleWochentage, true, 2},
    };
    for (const auto& c : cases) {
        TZusatzRecord read;
        ASSERT_TRUE(ParseZusatzRecord(QStringLiteral("08:00 | | %1 | x").arg(QString::fromUtf8(c.Field)), read));
        EXPECT_EQ(read.Wochentage, c.Tage) << c.Field;
        EXPECT_EQ(read.Einmalig.Aktiv(), c.Einmalig) << c.Field;
        EXPECT_EQ(read.Wiederholung.Minuten, c.Minuten) << c.Field;
        EXPECT_EQ(read.AllDaysKnown, c.Einmalig) << c.Field;
    }
}

namespace {
class EntryKindFile : public ScheduleTestSupport::TScheduleFolders {
protected:
    ScheduleTestSupport::TManualClock FClock{At("2026-12-20 10:00:00")};
};
} // namespace

// A file with one-off and repeating entries loads and saves unchanged; loaded, the one-off entry's
// next moment is its date.
TEST_F(EntryKindFile, LoadsAndSavesUnchanged)
{
    const QString text = QStringLiteral("[Settings]\r\nStandardSoundFilename=Kuckucksuhr.wav\r\nStandardSoundModus=0\r\n\r\n"
                                        "[Zeitplan]\r\nItem1=1 | 07:30 | \r\nItem2=0 | 08:00 | a.wav\r\nItem3=1 | 18:00 | Gong.wav\r\n\r\n"
                                        "[Zeitplan-Zusatz]\r\n"
                                        "Eintrag1=07:30 |  | Mo,Di,Mi,Do,Fr,Wiederholen 5 Min 10 Mal | Tabletten\r\n"
                                        "Eintrag2=08:00 | a.wav | Sa,Einmalig 19.12.2026,Erledigt | \r\n"
                                        "Eintrag3=18:00 | Gong.wav | Do,Einmalig 24.12.2026 | Bescherung\r\n\r\n");
    TMemIniFile ini;
    ini.SetText(text);
    TPlan plan;
    QStringList notTaken;
    plan.LoadFromIni(ini, &notTaken);
    EXPECT_TRUE(notTaken.isEmpty()) << notTaken.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(plan.Count(), 3);
    EXPECT_EQ(plan.GetZeiten(2)->Zeit(), At("2026-12-24 18:00:00"));
    EXPECT_TRUE(plan.GetZeiten(1)->Erledigt());
    EXPECT_EQ(plan.GetZeiten(0)->Wiederholung(), (TWiederholung{5, 10}));
    TMemIniFile saved;
    plan.SaveToIni(saved);
    EXPECT_EQ(saved.Text(), text);
}
