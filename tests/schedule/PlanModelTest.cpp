/*
 * Checks the schedule's list model against a hand-set clock. A TPlanzeit rebases a written time to
 * its next occurrence and falls back to the plan's standard sound when it has no file. TPlan
 * copies, sorts, adds, finds and summarises its entries, and some of its operations raise the
 * Changed flag. The PlanModel fixture takes the sound and settings folders from TScheduleFolders
 * and owns a TManualClock starting at 2026-03-10 07:30:45, so every SetZeit resolves against that
 * instant until a test moves the clock. Entry builds one entry and Rows flattens a plan for
 * whole-list comparisons.
 */
#include "ScheduleTestSupport.h"
#include "schedule/MinuteTime.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"

#include <QLocale>

#include <gtest/gtest.h>

using ScheduleTestSupport::At;
using ScheduleTestSupport::TManualClock;

namespace {

class PlanModel : public ScheduleTestSupport::TScheduleFolders {
protected:
    // Sets the mark and file name before the time; SetZeit keeps only the time of day and rebases
    // it on the fixture clock, so a 07:00 timestamp lands on the next day once the clock is past
    // 07:00.
    static std::unique_ptr<TPlanzeit> Entry(const char* ATime, const char* AFilename, bool AChecked = true)
    {
        auto entry = std::make_unique<TPlanzeit>();
        entry->SetChecked(AChecked);
        entry->SetFilename(QString::fromUtf8(AFilename));
        entry->SetZeit(At(ATime));
        return entry;
    }

    // One "HH:MM name" string per entry in list order, so order checks compare plain string lists;
    // only indexes 0 to Count()-1 are read, never the null that GetZeiten answers outside them.
    static QStringList Rows(const TPlan& APlan)
    {
        QStringList rows;
        for (int i = 0; i < APlan.Count(); ++i)
            rows.append(APlan.GetZeiten(i)->ZeitString() + QLatin1Char(' ') + APlan.GetZeiten(i)->Filename());
        return rows;
    }

    // A member, so its constructor installs the fake time sources for the whole test and its
    // destructor removes them; 07:30:45 keeps 07:30 due today but puts 07:00 in the past.
    TManualClock FClock{At("2026-03-10 07:30:45")};
};

} // namespace

TEST_F(PlanModel, WritingZeitRebasesToTheNextOccurrence)
{
    TPlanzeit entry;
    EXPECT_FALSE(entry.Checked());
    EXPECT_TRUE(entry.Filename().isEmpty());
    EXPECT_EQ(entry.Zeit(), 0.0);

    // Written in its own minute: due today, at once.
    entry.SetZeit(EncodeTime(7, 30));
    EXPECT_EQ(entry.Zeit(), At("2026-03-10 07:30:00"));
    // Any date in the written value is ignored; seconds of it are kept but never count.
    entry.SetZeit(At("1999-01-01 07:30:00"));
    EXPECT_EQ(TruncToMinute(entry.Zeit()), At("2026-03-10 07:30:00"));

    // One minute later 07:30 has passed, so the same write moves to the next day, while 23:59 is
    // still ahead today.
    FClock.Set("2026-03-10 07:31:00");
    entry.SetZeit(EncodeTime(7, 30));
    EXPECT_EQ(entry.Zeit(), At("2026-03-11 07:30:00"));
    entry.SetZeit(EncodeTime(23, 59));
    EXPECT_EQ(entry.Zeit(), At("2026-03-10 23:59:00"));
    // Thirty seconds before the year ends, a written 00:00 rolls over day, month and year at once.
    FClock.Set("2026-12-31 23:59:30");
    entry.SetZeit(EncodeTime(0, 0));
    EXPECT_EQ(entry.Zeit(), At("2027-01-01 00:00:00"));
}

TEST_F(PlanModel, FilenameKeepsTheNameAndFollowsTheStandardSound)
{
    // The entry lives in a plan because its standard-sound fallback reads the owning plan's
    // Sound() settings.
    TPlan plan;
    plan.Add(std::make_unique<TPlanzeit>(), false);
    TPlanzeit& entry = *plan.GetZeiten(0);
    // A full path is cut to its base name; FilenameString drops the extension, and PlayFilename
    // always resolves against SoundsFolder, not the written folder.
    entry.SetFilename(QStringLiteral("/home/x/sounds/Gong.wav"));
    EXPECT_EQ(entry.Filename(), "Gong.wav");
    EXPECT_EQ(entry.FilenameString(), "Gong");
    EXPECT_EQ(entry.PlayFilename(), SoundsFolder + "Gong.wav");

    // With an empty file name the entry follows the plan's StandardSoundFilename as it changes:
    // both the display text and the played path move without the entry being touched.
    entry.SetFilename(QString());
    plan.Sound().StandardSoundFilename = QStringLiteral("Kuckucksuhr.wav");
    EXPECT_EQ(entry.FilenameString(), "Kuckucksuhr (Standardsound)");
    EXPECT_EQ(entry.PlayFilename(), SoundsFolder + "Kuckucksuhr.wav");
    plan.Sound().StandardSoundFilename = QStringLiteral("Glocke.mp3");
    EXPECT_EQ(entry.FilenameString(), "Glocke (Standardsound)");
    EXPECT_EQ(entry.PlayFilename(), SoundsFolder + "Glocke.mp3");
}

TEST_F(PlanModel, CopiesTakeTheValuesAndHaveTheirOwnPlayer)
{
    const auto original = Entry("2026-03-10 08:00:00", "a.wav");
    // The copy takes the mark, name and time, but gets a player object of its own that is not in
    // slide mode.
    const TPlanzeit copy(*original);
    EXPECT_EQ(copy.Checked(), true);
    EXPECT_EQ(copy.Filename(), "a.wav");
    EXPECT_EQ(copy.Zeit(), original->Zeit());
    EXPECT_NE(&copy.Player(), &original->Player());
    EXPECT_FALSE(copy.Player().Slidemodus());

    TPlan plan;
    plan.SetStandardSoundModus(TSoundModus::sm30Min);
    plan.Add(Entry("2026-03-10 08:00:00", "a.wav"), true);
    plan.Add(Entry("2026-03-10 09:00:00", "b.wav", false), true);
    // The copy is compared row by row and by mode; its entries are distinct objects, so editing
    // one plan cannot reach the other.
    plan.SetChanged(false);
    const TPlan other(plan);
    EXPECT_EQ(Rows(other), Rows(plan));
    EXPECT_EQ(other.StandardSoundModus(), TSoundModus::sm30Min);
    EXPECT_NE(other.GetZeiten(0), plan.GetZeiten(0));
    EXPECT_FALSE(other.GetZeiten(1)->Checked());
}

// Runs the sort test once per default locale; TearDown puts back the C locale so later tests do
// not sort under the last parameter's rules.
class PlanSortLocales : public PlanModel, public testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        PlanModel::TearDown();
    }
};

TEST_P(PlanSortLocales, SortsByTimeThenByFileNameIgnoringCase)
{
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    TPlan plan;
    plan.Add(Entry("2026-03-10 08:00:00", "b.wav"), false);
    plan.Add(Entry("2026-03-10 08:00:00", "A.wav"), false);
    plan.Add(Entry("2026-03-10 07:59:00", "z.wav"), false);
    plan.Add(Entry("2026-03-10 23:00:00", "B.wav"), false);
    plan.Add(Entry("2026-03-10 23:00:00", "a.wav"), false);
    plan.Add(Entry("2026-03-10 23:00:00", "Ähre.wav"), false);
    // 07:00 has passed today, so its Zeit is tomorrow; the date plays no part in the order.
    plan.Add(Entry("2026-03-10 07:00:00", "c.wav"), false);
    // Time of day orders first and file name case-insensitively second: at 23:00, a.wav precedes
    // B.wav although 'B' sorts before 'a' in byte order.
    plan.Sort();
    QStringList rows = Rows(plan);
    // Where "Ä" goes is the locale's business; the rest is fixed.
    rows.removeAll(QStringLiteral("23:00 Ähre.wav"));
    EXPECT_EQ(rows, (QStringList{"07:00 c.wav", "07:59 z.wav", "08:00 A.wav", "08:00 b.wav", "23:00 a.wav", "23:00 B.wav"}));

    // The catalogue sorts the same way.
    for (const char* name : {"B.wav", "a.mp3", "c.WAV"})
        TouchSound(QString::fromUtf8(name));
    // GetSounds lists the files in SoundsFolder in the same case-insensitive order, whatever the
    // extension's case.
    const auto sounds = plan.GetSounds();
    ASSERT_EQ(sounds->Count(), 3);
    EXPECT_EQ(sounds->GetSoundsList(0)->Filename(), "a.mp3");
    EXPECT_EQ(sounds->GetSoundsList(1)->Filename(), "B.wav");
    EXPECT_EQ(sounds->GetSoundsList(2)->Filename(), "c.WAV");
}

INSTANTIATE_TEST_SUITE_P(Locales, PlanSortLocales, testing::Values("C", "de_DE", "en_US"));

TEST_F(PlanModel, AddAnswersTheNewEntrysPlace)
{
    TPlan plan;
    // Each sorted Add answers where the entry landed: 11:00 goes before 12:00 and 13:00 at 0, then
    // 12:30 goes between 12:00 and 13:00 at 2.
    EXPECT_EQ(plan.Add(Entry("2026-03-10 12:00:00", "m.wav"), true), 0);
    EXPECT_EQ(plan.Add(Entry("2026-03-10 13:00:00", "m.wav"), true), 1);
    EXPECT_EQ(plan.Add(Entry("2026-03-10 11:00:00", "m.wav"), true), 0);
    EXPECT_EQ(plan.Add(Entry("2026-03-10 12:30:00", "m.wav"), true), 2);
    // A twin of an existing entry: its own place, not the twin's.
    auto twin = Entry("2026-03-10 12:00:00", "m.wav");
    const TPlanzeit* added = twin.get();
    const int index = plan.Add(std::move(twin), true);
    EXPECT_EQ(plan.GetZeiten(index), added);
    // A null entry is refused with -1 and adds nothing, so Count stays at five.
    EXPECT_EQ(plan.Add(nullptr, true), -1);
    EXPECT_EQ(plan.Count(), 5);
}

TEST_F(PlanModel, ChangedFollowsListAndModeButNotEntryFields)
{
    TPlan plan;
    EXPECT_FALSE(plan.Changed());
    EXPECT_EQ(plan.StandardSoundModus(), TSoundModus::smNurPlan);
    // Clears the flag before each step, so every step must raise Changed on its own to pass.
    const auto change = [&plan](const char* AWhat, const std::function<void()>& AStep) {
        plan.SetChanged(false);
        AStep();
        EXPECT_TRUE(plan.Changed()) << AWhat;
    };
    change("add", [&] { plan.Add(Entry("2026-03-10 08:00:00", "a.wav"), false); });
    change("add sorted", [&] { plan.Add(Entry("2026-03-10 09:00:00", "a.wav"), true); });
    change("set", [&] { plan.SetZeiten(0, Entry("2026-03-10 10:00:00", "c.wav")); });
    change("mode", [&] { plan.SetStandardSoundModus(TSoundModus::sm15Min); });
    change("delete", [&] { plan.Delete(1); });
    change("assign", [&] { plan.Assign(TPlan()); });
    change("clear", [&] { plan.Clear(); });

    // Editing fields of an entry reached through GetZeiten does not mark the plan; only list and
    // mode operations do.
    plan.Add(Entry("2026-03-10 08:00:00", "a.wav"), false);
    plan.SetChanged(false);
    plan.GetZeiten(0)->SetChecked(false);
    plan.GetZeiten(0)->SetFilename(QStringLiteral("x.wav"));
    EXPECT_FALSE(plan.Changed());
}

TEST_F(PlanModel, IndexesOutsideTheListChangeNothing)
{
    TPlan plan;
    plan.Add(Entry("2026-03-10 08:00:00", "a.wav"), false);
    // Reads outside 0 to Count()-1 answer null, and Delete and SetZeiten at such indexes leave the
    // list as it was.
    EXPECT_EQ(plan.GetZeiten(1), nullptr);
    EXPECT_EQ(plan.GetZeiten(-1), nullptr);
    plan.Delete(5);
    plan.Delete(-1);
    plan.SetZeiten(3, Entry("2026-03-10 09:00:00", "b.wav"));
    EXPECT_EQ(plan.Count(), 1);
    EXPECT_EQ(plan.GetZeiten(0)->Filename(), "a.wav");
}

TEST_F(PlanModel, FindsTheFirstEntryEqualInMarkNameAndTime)
{
    TPlan plan;
    EXPECT_EQ(plan.FindPlanzeitIndex(*Entry("2026-03-10 08:00:00", "a.wav")), -1);
    plan.Add(Entry("2026-03-10 08:00:00", "a.wav", false), false);
    plan.Add(Entry("2026-03-10 08:00:00", "A.WAV"), false);
    plan.Add(Entry("2026-03-10 09:00:00", "a.wav"), false);
    // The checked 08:00 search skips the unchecked entry at 0 and matches A.WAV at 1, so the name
    // is compared ignoring case.
    EXPECT_EQ(plan.FindPlanzeitIndex(*Entry("2026-03-10 08:00:00", "a.wav")), 1);
    EXPECT_EQ(plan.FindPlanzeitIndex(*Entry("2026-03-10 08:00:00", "a.wav", false)), 0);
    // The folder is cut and case ignored, so /x/A.wav at 09:00 matches the entry at 2; a minute's
    // difference finds nothing.
    EXPECT_EQ(plan.FindPlanzeitIndex(*Entry("2026-03-10 09:00:00", "/x/A.wav")), 2);
    EXPECT_EQ(plan.FindPlanzeitIndex(*Entry("2026-03-10 09:01:00", "a.wav")), -1);
}

TEST_F(PlanModel, IsZeitVorhandenComparesHourAndMinuteOnly)
{
    TPlan plan;
    EXPECT_FALSE(plan.IsZeitVorhanden(EncodeTime(8, 0), -1));
    plan.Add(Entry("2026-03-10 07:00:00", "a.wav"), false);
    plan.Add(Entry("2026-03-10 08:00:00", "b.wav"), false);
    EXPECT_TRUE(plan.IsZeitVorhanden(EncodeTime(8, 0), -1));
    // The second argument is an index left out of the search: excluding the 08:00 entry at 1
    // leaves only 07:00, so nothing matches.
    EXPECT_FALSE(plan.IsZeitVorhanden(EncodeTime(8, 0), 1));
    // Date and seconds are ignored: 08:00:59 in another year still meets the 08:00 entry once
    // index 0 is excluded.
    EXPECT_TRUE(plan.IsZeitVorhanden(At("2030-05-05 08:00:59"), 0));
    EXPECT_FALSE(plan.IsZeitVorhanden(EncodeTime(8, 1), -1));

    // Entries on other days never sound together: only a day in common counts.
    plan.GetZeiten(1)->SetWochentage(0x60); // Saturday and Sunday
    // With a day mask, only entries sharing a day count; kWerktage shares none with the entry's
    // 0x60, while 0x21 has the 0x20 bit in common.
    EXPECT_FALSE(plan.IsZeitVorhanden(EncodeTime(8, 0), -1, kWerktage));
    EXPECT_TRUE(plan.IsZeitVorhanden(EncodeTime(8, 0), -1, 0x21));
    EXPECT_TRUE(plan.IsZeitVorhanden(EncodeTime(8, 0), -1));
    EXPECT_TRUE(plan.IsZeitVorhanden(EncodeTime(8, 0), -1, kKeinWochentag)) << "no day counts as every day";
}

TEST_F(PlanModel, CheckedStatusSummarisesTheMarks)
{
    TPlan plan;
    // An empty plan is csNone, all checked csAllAkt, all unchecked csAllDeakt and any mix
    // csMiddle.
    EXPECT_EQ(plan.GetCheckedStatus(), TCheckedStatus::csNone);
    plan.Add(Entry("2026-03-10 08:00:00", "a.wav"), false);
    EXPECT_EQ(plan.GetCheckedStatus(), TCheckedStatus::csAllAkt);
    plan.Add(Entry("2026-03-10 09:00:00", "a.wav"), false);
    EXPECT_EQ(plan.GetCheckedStatus(), TCheckedStatus::csAllAkt);
    plan.Add(Entry("2026-03-10 10:00:00", "a.wav", false), false);
    EXPECT_EQ(plan.GetCheckedStatus(), TCheckedStatus::csMiddle);
    for (int i = 0; i < plan.Count(); ++i)
        plan.GetZeiten(i)->SetChecked(false);
    EXPECT_EQ(plan.GetCheckedStatus(), TCheckedStatus::csAllDeakt);
    plan.GetZeiten(2)->SetChecked(true);
    EXPECT_EQ(plan.GetCheckedStatus(), TCheckedStatus::csMiddle);
}

TEST(SoundModusNumbers, OutsideZeroToThreeIsNurPlan)
{
    // 0 to 3 map to the modes in this order; any other number, negative or too large, gives
    // smNurPlan.
    EXPECT_EQ(SoundModusFromNumber(0), TSoundModus::smNurPlan);
    EXPECT_EQ(SoundModusFromNumber(1), TSoundModus::sm60Min);
    EXPECT_EQ(SoundModusFromNumber(2), TSoundModus::sm30Min);
    EXPECT_EQ(SoundModusFromNumber(3), TSoundModus::sm15Min);
    EXPECT_EQ(SoundModusFromNumber(7), TSoundModus::smNurPlan);
    EXPECT_EQ(SoundModusFromNumber(-1), TSoundModus::smNurPlan);
}
