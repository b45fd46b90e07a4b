// What the command for the next entry says: its day, its minute, its text or sound and its days.
#include "ScheduleTestSupport.h"
#include "schedule/MinuteTime.h"
#include "schedule/NextEntryText.h"
#include "schedule/Plan.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using ScheduleTestSupport::At;

namespace {

// One entry of a case; the defaults make an active entry for every day with no text and no sound,
// so a case spells out only what differs, in field order, e.g. {"07:30", "x", kAlleWochentage, "",
// false} is an inactive entry.
struct TEntry {
    const char* HHMM;
    const char* Ansage = "";
    TWochentage Days = kAlleWochentage;
    const char* Sound = "";
    bool Checked = true;
    const char* Einmalig = nullptr; // yyyy-mm-dd: once, on that date
    // Read only when Einmalig is set, as the done flag of that one-off; on an entry without a date
    // it has no effect.
    bool Erledigt = false;
    // Zero or less leaves the entry without a repeat; a positive value becomes a repeat of that
    // many minutes, with the count fixed at 3 by the test body.
    int WiederholenMinuten = 0;
};

// Text is the whole expected sentence, compared exactly, so punctuation, spaces and the order of
// the named entries all count.
struct TTextCase {
    const char* Name;
    const char* Now;
    std::vector<TEntry> Entries;
    const char* Text;
    // When the entries were made; the schedule has not looked at them since. Null: at Now.
    const char* Made = nullptr;
    // The program in English with this locale; null: German.
    const char* EnglishLocale = nullptr;
};

// gtest calls this to show a failing parameter by its name rather than as the raw bytes of the
// struct.
void PrintTo(const TTextCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.Name;
}

// Each case gets the folders of the schedule set up and torn down around it, so cases do not see
// each other's files.
class NextEntrySaid : public ScheduleTestSupport::TScheduleFolders, public testing::WithParamInterface<TTextCase> {};

} // namespace

// 2026-03-10 is a Tuesday, 2026-03-13 a Friday.
TEST_P(NextEntrySaid, NamesDayMinuteTextAndDays)
{
    const TTextCase& c = GetParam();
    // Null for the German cases; for English the translation stays loaded through the whole case
    // and is dropped when the pointer goes out of scope at its end.
    std::unique_ptr<ScheduleTestSupport::TUiLanguage> english;
    if (c.EnglishLocale) {
        english = std::make_unique<ScheduleTestSupport::TUiLanguage>("en", c.EnglishLocale);
        // Without the translation every expected English text would fail for a reason that has
        // nothing to do with the schedule, so the case stops here.
        ASSERT_TRUE(english->Loaded());
    }
    // The clock starts at Made when one is given, so the entries are made before Now; in
    // PassedUnseen they are made at 07:00 and the 07:30 entry passes unseen before the 08:00
    // reading, yet the text still names tomorrow.
    ScheduleTestSupport::TManualClock clock(At(c.Made ? c.Made : c.Now));
    TPlan plan;
    for (const TEntry& e : c.Entries) {
        auto entry = std::make_unique<TPlanzeit>();
        TDateTime time = 0;
        // A time that does not parse stops the case, since the entry would otherwise be added with
        // time zero.
        ASSERT_TRUE(TryParseTimeOfDay(QString::fromLatin1(e.HHMM), time));
        entry->SetChecked(e.Checked);
        entry->SetWochentage(e.Days);
        // The date is parsed as yyyy-mm-dd; Erledigt travels with it as the one-off's done flag.
        if (e.Einmalig)
            entry->SetEinmalig({QDate::fromString(QString::fromLatin1(e.Einmalig), Qt::ISODate), e.Erledigt});
        if (e.WiederholenMinuten > 0)
            entry->SetWiederholung({e.WiederholenMinuten, 3});
        // Both strings go through UTF-8 because the cases hold umlauts such as Lüften.
        entry->SetFilename(QString::fromUtf8(e.Sound));
        entry->SetAnsage(QString::fromUtf8(e.Ansage));
        entry->SetZeit(time);
        plan.Add(std::move(entry), true);
    }
    // Only now does the clock move to Now, after every entry is in the plan, so the entries' own
    // moment of making is Made and not Now.
    clock.Set(c.Now);
    // The same Now is handed to NextEntryText, so the text and the clock agree on which day is
    // today.
    EXPECT_EQ(::NextEntryText(plan, At(c.Now)), QString::fromUtf8(c.Text));
}

// In TogetherAndWithoutText, at 20:00 two entries share 21:00 and both are named, joined by "; ",
// the one without text by its sound file without its extension; the 22:00 entry is left out. In
// ThisMinute, 07:30:40 still counts the 07:30 entry as due today.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextEntrySaid,
    testing::Values(
        TTextCase{"NoEntry", "2026-03-10 07:00:00", {}, "Kein Eintrag des Zeitplans ist eingeschaltet."},
        TTextCase{"OnlyInactive", "2026-03-10 07:00:00", {{"07:30", "x", kAlleWochentage, "", false}},
                  "Kein Eintrag des Zeitplans ist eingeschaltet."},
        TTextCase{"LaterToday", "2026-03-10 07:00:00",
                  {{"09:00", "Lüften"}, {"07:30", "Tabletten nehmen", kWerktage}},
                  "Als Nächstes heute um 7 Uhr 30: Tabletten nehmen (Montag bis Freitag)."},
        TTextCase{"ThisMinute", "2026-03-10 07:30:40", {{"07:30", "Tabletten nehmen"}},
                  "Als Nächstes heute um 7 Uhr 30: Tabletten nehmen (täglich)."},
        TTextCase{"Tomorrow", "2026-03-10 08:00:00", {{"07:30", "Tabletten nehmen"}},
                  "Als Nächstes morgen um 7 Uhr 30: Tabletten nehmen (täglich)."},
        TTextCase{"PassedUnseen", "2026-03-10 08:00:00", {{"07:30", "Tabletten nehmen"}},
                  "Als Nächstes morgen um 7 Uhr 30: Tabletten nehmen (täglich).", "2026-03-10 07:00:00"},
        TTextCase{"AfterTheWeekend", "2026-03-13 18:00:00", {{"07:30", "Arbeit", kWerktage}},
                  "Als Nächstes am Montag um 7 Uhr 30: Arbeit (Montag bis Freitag)."},
        TTextCase{"PassedUnseenOnItsDay", "2026-03-13 18:00:00", {{"07:30", "Arbeit", kWerktage}},
                  "Als Nächstes am Montag um 7 Uhr 30: Arbeit (Montag bis Freitag).", "2026-03-13 07:00:00"},
        TTextCase{"NextWeek", "2026-03-10 08:00:00", {{"07:30", "Sport", 0x02}},
                  "Als Nächstes am nächsten Dienstag um 7 Uhr 30: Sport (Dienstag)."},
        TTextCase{"TogetherAndWithoutText", "2026-03-14 20:00:00",
                  {{"21:00", "", 0x60, "Gong.wav"}, {"21:00", "Licht aus"}, {"22:00", "später"}},
                  "Als Nächstes heute um 21 Uhr: Licht aus (täglich); Sound Gong (Samstag, Sonntag)."},
        TTextCase{"OneOffTomorrow", "2026-03-10 08:00:00",
                  {{"07:30", "Arzt", kAlleWochentage, "", true, "2026-03-11"}, {"09:00", "Lüften", 0x01}},
                  "Als Nächstes morgen um 7 Uhr 30: Arzt (einmalig)."},
        TTextCase{"OneOffInTwoWeeksSaysItsDate", "2026-03-10 08:00:00",
                  {{"18:00", "Geburtstag", kAlleWochentage, "", true, "2026-03-24"}},
                  "Als Nächstes am Dienstag, 24. März 2026 um 18 Uhr: Geburtstag (einmalig)."},
        TTextCase{"OneOffPassedOrDoneComesNoMore", "2026-03-10 08:00:00",
                  {{"07:00", "Vorbei", kAlleWochentage, "", true, "2026-03-09"},
                   {"08:30", "Erledigt", kAlleWochentage, "", true, "2026-03-10", true},
                   {"09:00", "Lüften"}},
                  "Als Nächstes heute um 9 Uhr: Lüften (täglich)."},
        TTextCase{"ARepeatIsSaid", "2026-03-10 07:00:00",
                  {{"07:30", "Tabletten", kAlleWochentage, "", true, nullptr, false, 5}},
                  "Als Nächstes heute um 7 Uhr 30: Tabletten (täglich, wiederholen alle 5 Minuten)."}),
    [](const testing::TestParamInfo<TTextCase>& AInfo) { return std::string(AInfo.param.Name); });

// The same test in English; the locale decides the form of the time and date: en_US says "7:30 AM"
// and "March 24, 2026", en_GB says "07:30" and "24 March 2026".
INSTANTIATE_TEST_SUITE_P(
    English, NextEntrySaid,
    testing::Values(
        TTextCase{"NoEntry", "2026-03-10 07:00:00", {}, "No entry of the schedule is active.", nullptr, "en_US"},
        TTextCase{"LaterToday", "2026-03-10 07:00:00",
                  {{"09:00", "Air the room"}, {"07:30", "Take pills", kWerktage}},
                  "Next due today at 7:30 AM: Take pills (Monday to Friday).", nullptr, "en_US"},
        TTextCase{"TomorrowBritish", "2026-03-10 08:00:00", {{"07:30", "Take pills"}},
                  "Next due tomorrow at 07:30: Take pills (daily).", nullptr, "en_GB"},
        TTextCase{"AfterTheWeekend", "2026-03-13 18:00:00", {{"07:30", "Work", kWerktage}},
                  "Next due on Monday at 7:30 AM: Work (Monday to Friday).", nullptr, "en_US"},
        TTextCase{"NextWeek", "2026-03-10 08:00:00", {{"07:30", "Sport", 0x02}},
                  "Next due next Tuesday at 7:30 AM: Sport (Tuesday).", nullptr, "en_US"},
        TTextCase{"TogetherAndWithoutText", "2026-03-14 20:00:00",
                  {{"21:00", "", 0x60, "Gong.wav"}, {"21:00", "Lights out"}, {"22:00", "later"}},
                  "Next due today at 9:00 PM: Lights out (daily); sound Gong (Saturday, Sunday).", nullptr, "en_US"},
        TTextCase{"OneOffTomorrow", "2026-03-10 08:00:00",
                  {{"07:30", "Doctor", kAlleWochentage, "", true, "2026-03-11"}},
                  "Next due tomorrow at 7:30 AM: Doctor (one-off).", nullptr, "en_US"},
        TTextCase{"OneOffInTwoWeeksSaysItsDate", "2026-03-10 08:00:00",
                  {{"18:00", "Birthday", kAlleWochentage, "", true, "2026-03-24"}},
                  "Next due on Tuesday, March 24, 2026 at 6:00 PM: Birthday (one-off).", nullptr, "en_US"},
        TTextCase{"OneOffInTwoWeeksBritish", "2026-03-10 08:00:00",
                  {{"18:00", "Birthday", kAlleWochentage, "", true, "2026-03-24"}},
                  "Next due on Tuesday, 24 March 2026 at 18:00: Birthday (one-off).", nullptr, "en_GB"},
        TTextCase{"ARepeatIsSaid", "2026-03-10 07:00:00",
                  {{"07:30", "Pills", kAlleWochentage, "", true, nullptr, false, 5}},
                  "Next due today at 7:30 AM: Pills (daily, repeat every 5 minutes).", nullptr, "en_US"}),
    [](const testing::TestParamInfo<TTextCase>& AInfo) { return std::string(AInfo.param.Name); });
