// The relay's text rules: command-line text, the settings records, the one command per read, and
// the caption match of the window lookup. Qt-free: the Windows build runs them too.
#include "system/LxRegistry.h"
#include "system/WindowLookup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Text is the given command-line text, Parameters the separate arguments, Expected the text they
// should make.
struct TParametersCase {
    const char* Name;
    std::u16string Text;
    std::vector<std::u16string> Parameters;
    std::u16string Expected;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const TParametersCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class ParametersToTextTest : public testing::TestWithParam<TParametersCase> {};

TEST_P(ParametersToTextTest, JoinsTrimmedParameters)
{
    EXPECT_EQ(ParametersToText(GetParam().Text, GetParam().Parameters), GetParam().Expected);
}

// Expected: a non-empty given text is returned untrimmed; otherwise each parameter is trimmed and
// joined with '|', a blank in the middle left out, while a trailing blank still leaves its
// separator ("a|b|").
INSTANTIATE_TEST_SUITE_P(
    Cases, ParametersToTextTest,
    testing::Values(
        TParametersCase{"GivenTextWins", u"  eigener Text ", {u"a", u"b"}, u"  eigener Text "},
        TParametersCase{"NoParameters", u"", {}, u""},
        TParametersCase{"OneParameter", u"", {u"/systemstartup"}, u"/systemstartup"},
        TParametersCase{"JoinedAndTrimmed", u"", {u" a ", u"\tb", u"c\n"}, u"a|b|c"},
        TParametersCase{"BlankInTheMiddleLeftOut", u"", {u"a", u"  ", u"b"}, u"a|b"},
        TParametersCase{"BlankLastLeavesSeparator", u"", {u"a", u"b", u" "}, u"a|b|"},
        TParametersCase{"OnlyBlanks", u"", {u" ", u""}, u""},
        TParametersCase{"UmlautsKept", u"", {u"Jänner", u"Grüße"}, u"Jänner|Grüße"}),
    [](const testing::TestParamInfo<TParametersCase>& AInfo) { return std::string(AInfo.param.Name); });

// MakeSetFocusSettings turns an empty value into "1", and keeps any other value as it is.
TEST(RelaySettingsTest, MakesTheRecords)
{
    EXPECT_EQ(MakeRegistrySettings(u"p", u"s", u"c"), (TRegistrySettings{u"p", u"s", u"c"}));
    EXPECT_EQ(MakeSetFocusSettings(u""), (TRegistrySettings{u"", u"1", u""}));
    EXPECT_EQ(MakeSetFocusSettings(u"ja"), (TRegistrySettings{u"", u"ja", u""}));
}

// Read is the record as read from the store, Relayed the one command expected out of it.
struct TCommandCase {
    const char* Name;
    TRegistrySettings Read;
    TRegistrySettings Relayed;
};

void PrintTo(const TCommandCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class FirstRegistryCommandTest : public testing::TestWithParam<TCommandCase> {};

TEST_P(FirstRegistryCommandTest, RelaysOnlyTheFirstNonEmptyField)
{
    EXPECT_EQ(FirstRegistryCommand(GetParam().Read), GetParam().Relayed);
}

// Only the first non-empty field in the order Parameters, SetFocus, Close is kept; the others come
// back empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRegistryCommandTest,
    testing::Values(TCommandCase{"Nothing", {}, {}},
                    TCommandCase{"AllThree", {u"p", u"1", u"1"}, {u"p", u"", u""}},
                    TCommandCase{"SetFocusBeforeClose", {u"", u"1", u"1"}, {u"", u"1", u""}},
                    TCommandCase{"CloseAlone", {u"", u"", u"x"}, {u"", u"", u"x"}},
                    TCommandCase{"EmptySetFocusFallsThroughToClose", {u"", u"", u"1"}, {u"", u"", u"1"}}),
    [](const testing::TestParamInfo<TCommandCase>& AInfo) { return std::string(AInfo.param.Name); });

// Matches is whether Caption should be taken for the window the lookup seeks.
struct TCaptionCase {
    const char* Name;
    std::u16string Caption;
    std::u16string Text;
    bool Matches;
};

void PrintTo(const TCaptionCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class CaptionMatchesTest : public testing::TestWithParam<TCaptionCase> {};

TEST_P(CaptionMatchesTest, FirstOccurrenceMustEndTheCaption)
{
    EXPECT_EQ(CaptionMatches(GetParam().Caption, GetParam().Text), GetParam().Matches);
}

// Expected: the first occurrence of Text must end Caption, compared case-sensitively; a later
// occurrence at the end does not count, and an empty caption or an empty text never matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionMatchesTest,
    testing::Values(TCaptionCase{"Equal", u"Tickora V1.01", u"Tickora V1.01", true},
                    TCaptionCase{"AtTheEnd", u"Zeitplan - Tickora V1.01", u"Tickora V1.01", true},
                    TCaptionCase{"NotAtTheEnd", u"Tickora V1.01 - Hilfe", u"Tickora V1.01", false},
                    TCaptionCase{"FirstOccurrenceCounts", u"Tickora V1.01 Tickora V1.01", u"Tickora V1.01", false},
                    TCaptionCase{"CaseMatters", u"tickora v1.01", u"Tickora V1.01", false},
                    TCaptionCase{"LongerText", u"V1.01", u"Tickora V1.01", false},
                    TCaptionCase{"EmptyCaption", u"", u"Tickora V1.01", false},
                    TCaptionCase{"EmptyText", u"Tickora V1.01", u"", false}),
    [](const testing::TestParamInfo<TCaptionCase>& AInfo) { return std::string(AInfo.param.Name); });

} // namespace
