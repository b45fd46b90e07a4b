#include "screenreader/SpeechText.h"

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char16_t C)
{
    return C >= 0xD800 && C <= 0xDBFF;
}

bool IsLowSurrogate(char16_t C)
{
    return C >= 0xDC00 && C <= 0xDFFF;
}

bool IsControl(char32_t C)
{
    return C < 0x20 || (C >= 0x7F && C <= 0x9F) || C == 0x2028 || C == 0x2029;
}

void AppendUtf8(std::string& AText, char32_t C)
{
    if (C < 0x80) {
        AText += static_cast<char>(C);
    } else if (C < 0x800) {
        AText += static_cast<char>(0xC0 | (C >> 6));
        AText += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        AText += static_cast<char>(0xE0 | (C >> 12));
        AText += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        AText += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        AText += static_cast<char>(0xF0 | (C >> 18));
        AText += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        AText += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        AText += static_cast<char>(0x80 | (C & 0x3F));
    }
}

} // namespace

std::string SpeechText(const std::u16string& S)
{
    std::string text;
    text.reserve(S.size());
    for (std::size_t i = 0; i < S.size(); ++i) {
        char32_t c = S[i];
        if (IsHighSurrogate(S[i]) && i + 1 < S.size() && IsLowSurrogate(S[i + 1])) {
            c = 0x10000 + ((char32_t(S[i]) - 0xD800) << 10) + (char32_t(S[i + 1]) - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(S[i]) || IsLowSurrogate(S[i])) {
            c = ReplacementCharacter;
        }
        AppendUtf8(text, IsControl(c) ? U' ' : c);
    }
    return text;
}
