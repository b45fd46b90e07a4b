/*
 * Tests the date-name adjustment. AdjustMonthNames turns short January and March into "Jän" and
 * "Mär" and the long "Januar" into "Jänner". AdjustDayNames removes one closing full stop from
 * each short day name. GermanWindowsNames gives each test a baseline table: one copy is adjusted
 * and compared with a second copy edited by hand. The last test checks that the system's table
 * from FormatDateNames is complete and already adjusted.
 */
#include "system/DateNames.h"

#include <gtest/gtest.h>

namespace {

// German names with "Mrz" as the short March. Each call builds a fresh table, so a test can adjust
// one copy and edit the other.
TDateNames GermanWindowsNames()
{
    TDateNames names;
    names.ShortDayNames = {u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"};
    names.LongDayNames = {u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag"};
    names.ShortMonthNames = {u"Jan", u"Feb", u"Mrz", u"Apr", u"Mai", u"Jun", u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};
    names.LongMonthNames = {u"Januar", u"Februar", u"M\u00e4rz", u"April", u"Mai", u"Juni", u"Juli", u"August",
                            u"September", u"Oktober", u"November", u"Dezember"};
    return names;
}

// Only three entries change: short slots 0 and 2 and long slot 0. The long "März" already holds
// its umlaut and stays. The short day names are compared to show that the month pass leaves them
// alone.
TEST(DateNamesTest, GermanJanuaryAndMarchGetTheirAustrianForms)
{
    TDateNames names = GermanWindowsNames();
    AdjustMonthNames(names);
    TDateNames expected = GermanWindowsNames();
    expected.ShortMonthNames[0] = u"J\u00e4n";
    expected.ShortMonthNames[2] = u"M\u00e4r";
    expected.LongMonthNames[0] = u"J\u00e4nner";
    EXPECT_EQ(names.ShortMonthNames, expected.ShortMonthNames);
    EXPECT_EQ(names.LongMonthNames, expected.LongMonthNames);
    EXPECT_EQ(names.ShortDayNames, expected.ShortDayNames);
}

// Every case fills all twelve slots with one name, so a match does not depend on the slot. "mRz"
// also becomes "Mär" in the January slot. "Jan." and "Janu" stay as they are, so only the whole
// word matches. The English "Mar", the already adjusted "Mär" and the empty name also stay
// unchanged.
TEST(DateNamesTest, ShortMonthNamesMatchIgnoringCaseOnly)
{
    struct Case {
        std::u16string Name, Adjusted;
    };
    for (const Case& c : {Case{u"Jan", u"J\u00e4n"}, Case{u"JAN", u"J\u00e4n"}, Case{u"jan", u"J\u00e4n"},
                          Case{u"mRz", u"M\u00e4r"}, Case{u"Jan.", u"Jan."}, Case{u"Janu", u"Janu"},
                          Case{u"Mar", u"Mar"}, Case{u"M\u00e4r", u"M\u00e4r"}, Case{u"", u""}}) {
        TDateNames names;
        names.ShortMonthNames.fill(c.Name);
        AdjustMonthNames(names);
        for (const std::u16string& name : names.ShortMonthNames)
            EXPECT_EQ(name, c.Adjusted);
    }
}

// Short "Jan" matches whatever the language. Long "January" is not "Januar", so it stays.
TEST(DateNamesTest, EnglishShortJanuaryChangesButLongJanuaryStays)
{
    TDateNames names;
    names.ShortMonthNames = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    names.LongMonthNames[0] = u"January";
    AdjustMonthNames(names);
    EXPECT_EQ(names.ShortMonthNames[0], u"J\u00e4n");
    EXPECT_EQ(names.ShortMonthNames[2], u"Mar");
    EXPECT_EQ(names.LongMonthNames[0], u"January");
}

// For long names the match also ignores case, but only slot 0 changes: "JANUAR" becomes "Jänner"
// there, while slots 1 to 11 keep "JANUAR".
TEST(DateNamesTest, OnlyTheFirstLongJanuarChanges)
{
    TDateNames names;
    names.LongMonthNames.fill(u"JANUAR");
    AdjustMonthNames(names);
    EXPECT_EQ(names.LongMonthNames[0], u"J\u00e4nner");
    for (int i = 1; i < 12; ++i)
        EXPECT_EQ(names.LongMonthNames[i], u"JANUAR") << i;
}

// Traced: "So." gives "So", and "Di.." gives "Di." because only one stop goes. "." gives "". "Fr
// ." gives "Fr " with the space kept. "S.a" keeps its inner dot. Long "Sonntag." keeps its stop.
TEST(DateNamesTest, ShortDayNamesLoseOneClosingFullStop)
{
    TDateNames names;
    names.ShortDayNames = {u"So.", u"Mo", u"Di..", u".", u"", u"Fr .", u"S.a"};
    names.LongDayNames = {u"Sonntag.", u"", u"", u"", u"", u"", u""};
    AdjustDayNames(names);
    const std::array<std::u16string, 7> expected = {u"So", u"Mo", u"Di.", u"", u"", u"Fr ", u"S.a"};
    EXPECT_EQ(names.ShortDayNames, expected);
    EXPECT_EQ(names.LongDayNames[0], u"Sonntag.");
}

// These checks read the system's table as FormatDateNames returns it. Every short day name must be
// non-empty and must not end in '.', and short January must no longer be "Jan".
TEST(DateNamesTest, SystemNamesAreCompleteAndAdjusted)
{
    const TDateNames& names = FormatDateNames();
    for (const auto& name : names.ShortDayNames) {
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name.back(), u'.');
    }
    for (const auto& name : names.ShortMonthNames)
        EXPECT_FALSE(name.empty());
    for (const auto& name : names.LongMonthNames)
        EXPECT_FALSE(name.empty());
    EXPECT_NE(names.ShortMonthNames[0], u"Jan");
}

} // namespace
