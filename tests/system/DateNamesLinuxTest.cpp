#include "system/DateNames.h"

#include "common/UiLanguage.h"

#include <gtest/gtest.h>

// The program's language is the Linux program's own; the Windows glue keeps the system's German.
namespace {

// An English program names the days and months as its locale does, and keeps them English.
TEST(DateNamesTest, AnEnglishProgramHasTheLocalesEnglishNames)
{
    SetUiLocale(TUiLocale{QStringLiteral("en"), QStringLiteral("en_GB")});
    const TDateNames names = AdjustedDateNames();
    SetUiLocale(TUiLocale{});
    EXPECT_EQ(names.LongDayNames[1], u"Monday");
    EXPECT_EQ(names.ShortDayNames[0], u"Sun");
    EXPECT_EQ(names.ShortMonthNames[0], u"Jan");
    EXPECT_EQ(names.LongMonthNames[0], u"January");
    EXPECT_EQ(names.LongMonthNames[2], u"March");
}

} // namespace
