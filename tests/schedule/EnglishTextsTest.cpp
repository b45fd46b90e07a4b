// What the schedule says and shows in English: the time as the locale writes it, the days and
// dates, while the settings file keeps its German names in every language.
#include "ScheduleTestSupport.h"
#include "schedule/TageFeld.h"
#include "schedule/Wochentage.h"
#include "schedule/Zeitansage.h"

#include <gtest/gtest.h>

#include <memory>

using ScheduleTestSupport::At;
using ScheduleTestSupport::TUiLanguage;

namespace {

// The program in ALanguage ("de": German, no translation needed).
std::unique_ptr<TUiLanguage> Speaking(const char* ALanguage, const char* ALocale)
{
    // German is the program's own language, so no translation object is made and the caller gets
    // null; any other language is held by the caller for as long as one case is checked.
    if (QByteArray(ALanguage) == "de")
        return nullptr;
    auto language = std::make_unique<TUiLanguage>(ALanguage, ALocale);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros work only in functions returning
    // void; a translation that did not load still returns an object, so the case goes on and fails
    // on its texts.
    EXPECT_TRUE(language->Loaded()) << "the translation was not found beside the test program";
    return language;
}

} // namespace

// Each case pairs a UI language with a locale, because the time's form follows the locale while
// the words around it follow the language.
TEST(SpokenTimeInEachLanguage, FollowsTheLocalesCustomWithPlainSpaces)
{
    struct TCase {
        const char* Language;
        const char* Locale;
        // Seconds in When never reach the spoken text: 15:00:59 is spoken as the full hour.
        const char* When;
        const char* Time;
        const char* Sentence;
    } cases[] = {
        {"de", "de_DE", "2026-03-10 15:30:00", "15 Uhr 30", "Es ist 15 Uhr 30."},
        {"de", "C", "2026-03-10 15:00:59", "15 Uhr", "Es ist 15 Uhr."},
        {"de", "de_AT", "2026-03-10 00:05:00", "0 Uhr 5", "Es ist 0 Uhr 5."},
        {"de", "de_DE", "2026-03-10 12:00:00", "12 Uhr", "Es ist 12 Uhr."},
        // en_US: the hour of the twelve-hour clock, ":00" kept at the full hour as clocks show it.
        {"en", "en_US", "2026-03-10 15:30:00", "3:30 PM", "It is 3:30 PM."},
        {"en", "en_US", "2026-03-10 15:00:59", "3:00 PM", "It is 3:00 PM."},
        {"en", "en_US", "2026-03-10 00:00:00", "12:00 AM", "It is 12:00 AM."},
        {"en", "en_US", "2026-03-10 00:05:00", "12:05 AM", "It is 12:05 AM."},
        {"en", "en_US", "2026-03-10 12:00:00", "12:00 PM", "It is 12:00 PM."},
        {"en", "en", "2026-03-10 07:09:00", "7:09 AM", "It is 7:09 AM."},
        {"en", "en_GB", "2026-03-10 15:30:00", "15:30", "It is 15:30."},
        {"en", "en_GB", "2026-03-10 00:05:00", "00:05", "It is 00:05."},
        {"en", "en_GB", "2026-03-10 12:00:00", "12:00", "It is 12:00."},
        // English texts in a French session: the French custom of the time.
        {"en", "fr_FR", "2026-03-10 15:30:00", "15:30", "It is 15:30."},
    };
    // The language object lives only for one iteration, so every case starts from its own language
    // and locale.
    for (const TCase& c : cases) {
        const auto language = Speaking(c.Language, c.Locale);
        const QString time = ZeitansageText(At(c.When));
        EXPECT_EQ(time, QString::fromUtf8(c.Time)) << c.Locale << " " << c.When;
        // ZeitansageSatz takes the already formatted time and only wraps it in the sentence, so
        // the two checks show that the time and the words around it agree.
        EXPECT_EQ(ZeitansageSatz(time), QString::fromUtf8(c.Sentence)) << c.Locale << " " << c.When;
        // Any character outside ASCII fails the case, for example a no-break space that a locale's
        // time format may put before AM or PM.
        for (const QChar ch : time)
            EXPECT_TRUE(ch.unicode() < 0x80) << "not plain for speech and braille: " << c.Locale << " " << c.When;
    }
}

// UhrzeitText shows seconds only when asked for them and when they are not zero: 14:05:00 with
// Seconds true gives "14:05", while 14:05:30 gives "14:05:30".
TEST(ClockTimesInSentences, HaveSecondsOnlyWhereAskedAndNotZero)
{
    struct TCase {
        const char* Language;
        const char* Locale;
        const char* When;
        bool Seconds;
        const char* Text;
    } cases[] = {
        {"de", "de_DE", "2026-03-10 14:05:30", true, "14:05:30"},
        {"de", "de_DE", "2026-03-10 14:05:00", true, "14:05"},
        {"de", "de_DE", "2026-03-10 14:05:30", false, "14:05"},
        {"en", "en_US", "2026-03-10 14:05:30", true, "2:05:30 PM"},
        {"en", "en_US", "2026-03-10 14:05:00", true, "2:05 PM"},
        {"en", "en_US", "2026-03-10 09:05:30", false, "9:05 AM"},
        {"en", "en_GB", "2026-03-10 14:05:30", true, "14:05:30"},
        {"en", "en_GB", "2026-03-10 09:05:30", false, "09:05"},
    };
    for (const TCase& c : cases) {
        const auto language = Speaking(c.Language, c.Locale);
        EXPECT_EQ(UhrzeitText(At(c.When), c.Seconds), QString::fromUtf8(c.Text)) << c.Locale << " " << c.When;
    }
}

// The days column and what a screen reader says of it.
TEST(DaysTextsInEnglish, NameTheDaysRunsDatesAndRepeats)
{
    // The ASSERT stops the test before any text is compared if the English translation is not
    // found.
    const TUiLanguage english("en", "en_US");
    ASSERT_TRUE(english.Loaded());
    // In each case the bits of Days give the weekdays, bit 0 for Monday upwards: 0x15 sets bits 0,
    // 2 and 4, giving Mon, Wed and Fri, and 0x6E gives a run from Tuesday to Thursday and then
    // Saturday and Sunday.
    struct TCase {
        TWochentage Days;
        const char* Shown;
        const char* Spoken;
    } cases[] = {
        {kAlleWochentage, "daily", "daily"},
        {kWerktage, "Mon\u2013Fri", "Monday to Friday"},
        {0x60, "Sat, Sun", "Saturday, Sunday"},
        {0x15, "Mon, Wed, Fri", "Monday, Wednesday, Friday"},
        {0x6E, "Tue\u2013Thu, Sat, Sun", "Tuesday to Thursday, Saturday, Sunday"},
    };
    // Three or more days in a row are shown with an en dash and spoken as "to"; other days are
    // listed one by one with commas.
    for (const TCase& c : cases) {
        EXPECT_EQ(WochentageText(c.Days), QString::fromUtf8(c.Shown)) << int(c.Days);
        EXPECT_EQ(WochentageSprechtext(c.Days), QString::fromUtf8(c.Spoken)) << int(c.Days);
    }
    // The second member marks a one-off entry that has already sounded, which adds "done" to both
    // the shown and the spoken text.
    const TEinmalig christmas{QDate(2026, 12, 24), false};
    const TEinmalig sounded{QDate(2026, 12, 24), true};
    EXPECT_EQ(EinmaligText(christmas), "on 12/24/2026");
    EXPECT_EQ(EinmaligText(sounded), "done (12/24/2026)");
    EXPECT_EQ(EinmaligSprechtext(christmas), "on December 24, 2026");
    EXPECT_EQ(EinmaligSprechtext(sounded), "done, on December 24, 2026");
    // In the repeat pair the first member is the interval in minutes; the count, 3 here, does not
    // appear in the text.
    EXPECT_EQ(WiederholungText({5, 3}), ", repeat every 5 min.");
    // An interval of 1 is spoken in the singular, "every minute", without the number.
    EXPECT_EQ(WiederholungSprechtext({1, 3}), ", repeat every minute");
    EXPECT_EQ(WiederholungSprechtext({5, 3}), ", repeat every 5 minutes");
}

TEST(DaysTextsInEnglish, DatesFollowTheLocale)
{
    const TUiLanguage british("en", "en_GB");
    ASSERT_TRUE(british.Loaded());
    // With en_GB the short date puts the day first with leading zeros, while the spoken date drops
    // the zero: "4 March 2026".
    EXPECT_EQ(EinmaligText({QDate(2026, 3, 4), false}), "on 04/03/2026");
    EXPECT_EQ(EinmaligSprechtext({QDate(2026, 3, 4), false}), "on 4 March 2026");
}

// A file written in English loads unchanged in German: the days keep their German short names.
TEST(DaysTextsInEnglish, TheSettingsFileKeepsTheGermanNames)
{
    TEinmalig none;
    TWiederholung repeat{5, 10};
    // These two strings are written while the program is still German, so they can be compared
    // with what the English session writes.
    const QString german = TageFeldToIni(kWerktage, none, repeat);
    const QString germanOnce = TageFeldToIni(kAlleWochentage, TEinmalig{QDate(2026, 12, 24), true}, TWiederholung());
    {
        const TUiLanguage english("en", "en_US");
        ASSERT_TRUE(english.Loaded());
        // This check proves that English is really active, so the unchanged strings below are not
        // German only by accident.
        ASSERT_EQ(WochentagKurz(0), "Mon");
        EXPECT_EQ(TageFeldToIni(kWerktage, none, repeat), german);
        EXPECT_EQ(TageFeldToIni(kAlleWochentage, TEinmalig{QDate(2026, 12, 24), true}, TWiederholung()), germanOnce);
        EXPECT_EQ(WochentageToIni(0x41), "Mo,So");
        bool allKnown = false;
        // A full German day name such as "Mittwoch" is read as well as the short ones, and
        // allKnown stays true; the result 0x07 is Monday to Wednesday.
        EXPECT_EQ(WochentageFromIni(u"Mo,Di,Mittwoch", &allKnown), 0x07);
        EXPECT_TRUE(allKnown);
    }
    // These checks run after the English object has gone out of scope and fix the German names the
    // file keeps.
    EXPECT_EQ(german, "Mo,Di,Mi,Do,Fr,Wiederholen 5 Min 10 Mal");
    // For a one-off date the field carries the date's own weekday (Thursday for 24.12.2026) rather
    // than every day.
    EXPECT_EQ(germanOnce, "Do,Einmalig 24.12.2026,Erledigt");
}
