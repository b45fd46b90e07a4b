/*
 * Checks the Utf8 helpers against fixed tables. Append and Read must agree with the expected bytes
 * for the first and last code point of each encoded length, and AppendUtf16 and NextCodePoint must
 * round-trip the same values. Read must return 0 and leave its output alone for ill-formed input.
 * A UTF-16 walk must hand back lone surrogates as their own values. Hex renders raw bytes for the
 * failure messages.
 */
#include "common/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Renders each byte as two uppercase hex digits and a space, so "\xC3\xA4" prints as "C3 A4 ",
// which keeps zero and non-printing bytes visible in failure output.
std::string Hex(std::string_view ABytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : ABytes) {
        // The cast goes through unsigned char because char may be signed, and a negative value
        // shifted or masked would index outside digits.
        const auto b = static_cast<unsigned char>(c);
        hex += digits[b >> 4];
        hex += digits[b & 0xF];
        hex += ' ';
    }
    return hex;
}

} // namespace

// Each form's first and last code point, written and read back, one form into the next.
TEST(Utf8, CodePointsAtTheEdgesOfEachLengthGoBothWays)
{
    struct TCase {
        char32_t Code;
        std::string Bytes;
    };
    const TCase cases[] = {
        {0x00, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE4, "\xC3\xA4"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xD7FF, "\xED\x9F\xBF"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F514, "\xF0\x9F\x94\x94"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const TCase& c : cases) {
        std::string written;
        Utf8::Append(written, c.Code);
        EXPECT_EQ(written, c.Bytes) << std::hex << std::uint32_t(c.Code);

        // This value is no code point, so a Read that never stores its result cannot pass by
        // chance.
        char32_t read = 0xFFFFFFFF;
        // Read returns how many bytes it consumed, and here the whole sequence must be taken.
        EXPECT_EQ(Utf8::Read(c.Bytes, 0, read), c.Bytes.size()) << Hex(c.Bytes);
        EXPECT_EQ(read, c.Code) << Hex(c.Bytes);

        std::u16string units;
        Utf8::AppendUtf16(units, c.Code);
        // NextCodePoint advances at past the units it used, so ending at the size shows that a
        // pair was read as a single code point.
        std::size_t at = 0;
        EXPECT_EQ(Utf8::NextCodePoint(units, at), c.Code) << std::hex << std::uint32_t(c.Code);
        EXPECT_EQ(at, units.size());
    }
}

TEST(Utf8, ReadRefusesWhatIsNotWellFormed)
{
    const std::string cases[] = {
        "\x80",             // a continuation byte alone
        "\xBF",
        "\xC0\xAF",         // overlong
        "\xC1\xBF",
        "\xE0\x80\xAF",
        "\xE0\x9F\xBF",
        "\xF0\x8F\xBF\xBF",
        "\xED\xA0\x80",     // surrogates
        "\xED\xBF\xBF",
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\xF5\x80\x80\x80",
        "\xF8\x88\x80\x80\x80",
        "\xFF",
        "\xC3",             // cut short
        "\xE2\x82",
        "\xF0\x9F\x94",
        "\xC3\x41",         // a lead byte without its continuation
        "\xE2\x82\x41",
    };
    for (const std::string& c : cases) {
        // The preset lets the check below prove that a refused sequence leaves the output
        // untouched.
        char32_t read = 0x41;
        EXPECT_EQ(Utf8::Read(c, 0, read), 0u) << Hex(c);
        EXPECT_EQ(read, 0x41u) << Hex(c);
    }
    // The length counts from the index, not from the start.
    char32_t read = 0;
    EXPECT_EQ(Utf8::Read("a\xE2\x82", 1, read), 0u);
    EXPECT_EQ(Utf8::Read("a\xE2\x82\xAC", 1, read), 3u);
    EXPECT_EQ(read, 0x20ACu);
}

TEST(Utf8, SurrogatesStandingAloneComeBackAsThemselves)
{
    struct TCase {
        std::u16string Text;
        std::vector<char32_t> Codes;
    };
    const TCase cases[] = {
        {u"a\xD83D\xDD14" "b", {U'a', 0x1F514, U'b'}},
        {u"\xD83D", {0xD83D}},                 // high at the end
        {u"\xD83D" "a", {0xD83D, U'a'}},       // high before no low
        {u"\xD83D\xD83D\xDD14", {0xD83D, 0x1F514}},
        {u"\xDD14\xD83D", {0xDD14, 0xD83D}},   // low before high
    };
    for (const TCase& c : cases) {
        std::vector<char32_t> codes;
        // There is no increment here because NextCodePoint moves i itself. It moves one unit for a
        // lone surrogate and two for a pair, so "\xD83D\xD83D\xDD14" gives 0xD83D and then
        // 0x1F514.
        for (std::size_t i = 0; i < c.Text.size();)
            codes.push_back(Utf8::NextCodePoint(c.Text, i));
        EXPECT_EQ(codes, c.Codes);
    }
    EXPECT_TRUE(Utf8::IsSurrogate(0xD800));
    EXPECT_TRUE(Utf8::IsSurrogate(0xDFFF));
    EXPECT_FALSE(Utf8::IsSurrogate(0xD7FF));
    EXPECT_FALSE(Utf8::IsSurrogate(0xE000));
}
