// The system glue's sentences: German as written when no translation is installed (always so in
// the Windows glue, which decodes the UTF-8 sources itself), and the placeholders filled in once.
#include "system/SystemTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SystemTextsTest, UntranslatedTextsAreTheGermanSourcesDecoded)
{
    struct TCase {
        const char* Source;
        std::u16string Expected;
    };
    const std::vector<TCase> cases{
        {"Erledigt.", u"Erledigt."},
        {"In den Ordner „%1“ kann nicht geschrieben werden.", u"In den Ordner \u201E%1\u201C kann nicht geschrieben werden."},
        {"Der Registrierungsschlüssel HKEY_CURRENT_USER\\%1", u"Der Registrierungsschl\u00FCssel HKEY_CURRENT_USER\\%1"},
        {"Uhr \xF0\x9F\x95\x92", u"Uhr \U0001F552"},
    };
    for (const TCase& c : cases)
        EXPECT_TRUE(SystemTexts::translate("SystemTextsTest", c.Source) == c.Expected) << c.Source;
}

TEST(SystemTextsTest, PlaceholdersAreFilledInOnePass)
{
    struct TCase {
        std::u16string Text;
        std::vector<std::u16string> Values;
        std::u16string Expected;
    };
    const std::vector<TCase> cases{
        {u"\u201E%1\u201C und %2", {u"a", u"b"}, u"\u201Ea\u201C und b"},
        {u"%2 vor %1", {u"a", u"b"}, u"b vor a"},
        // A value's own placeholder stays: a folder may be called "%2".
        {u"%1: %2", {u"%2", u"x"}, u"%2: x"},
        {u"%1%", {u"50"}, u"50%"},
        {u"%3 fehlt, 100%", {u"a"}, u"%3 fehlt, 100%"},
        {u"Ende %", {}, u"Ende %"},
    };
    for (const TCase& c : cases) {
        const std::u16string filled = c.Values.empty()       ? SystemTexts::Filled(c.Text, {})
                                      : c.Values.size() == 1 ? SystemTexts::Filled(c.Text, {c.Values[0]})
                                                             : SystemTexts::Filled(c.Text, {c.Values[0], c.Values[1]});
        EXPECT_TRUE(filled == c.Expected) << std::string(c.Text.begin(), c.Text.end());
    }
}

} // namespace
