/*
 * Converts UTF-16 to UTF-8 one code point at a time. A lone surrogate becomes U+FFFD and each
 * control character becomes a blank.
 */
#include "screenreader/SpeechText.h"

#include "common/Utf8.h"

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsControl(char32_t C)
{
    // C0 controls, DEL with the C1 range, and the Unicode line and paragraph separators.
    return C < 0x20 || (C >= 0x7F && C <= 0x9F) || C == 0x2028 || C == 0x2029;
}

} // namespace

std::string SpeechText(const std::u16string& S)
{
    std::string text;
    text.reserve(S.size());
    for (std::size_t i = 0; i < S.size();) {
        char32_t c = Utf8::NextCodePoint(S, i);
        if (Utf8::IsSurrogate(c))
            c = ReplacementCharacter;
        Utf8::Append(text, IsControl(c) ? U' ' : c);
    }
    return text;
}
