#pragma once

// UTF-8 in plain C++, for the subsystems that keep Qt out (screen reader, relay files) as well as
// for the settings file's check of each line.

#include <cstddef>
#include <string>
#include <string_view>

namespace Utf8 {

inline bool IsSurrogate(char32_t C)
{
    return C >= 0xD800 && C <= 0xDFFF;
}

// The code point at AText[AIndex], a surrogate pair joined; AIndex moves past it. A surrogate that
// stands alone comes back as itself, so that the caller decides what becomes of it.
inline char32_t NextCodePoint(std::u16string_view AText, std::size_t& AIndex)
{
    const char32_t unit = AText[AIndex++];
    if (unit >= 0xD800 && unit <= 0xDBFF && AIndex < AText.size() && AText[AIndex] >= 0xDC00 && AText[AIndex] <= 0xDFFF)
        return 0x10000 + ((unit - 0xD800) << 10) + (char32_t(AText[AIndex++]) - 0xDC00);
    return unit;
}

// Appends the bytes of C, a code point up to U+10FFFF that is no surrogate.
inline void Append(std::string& ABytes, char32_t C)
{
    if (C < 0x80) {
        ABytes += static_cast<char>(C);
    } else if (C < 0x800) {
        ABytes += static_cast<char>(0xC0 | (C >> 6));
        ABytes += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        ABytes += static_cast<char>(0xE0 | (C >> 12));
        ABytes += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        ABytes += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        ABytes += static_cast<char>(0xF0 | (C >> 18));
        ABytes += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        ABytes += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        ABytes += static_cast<char>(0x80 | (C & 0x3F));
    }
}

// Appends C, a code point up to U+10FFFF that is no surrogate, as UTF-16.
inline void AppendUtf16(std::u16string& AText, char32_t C)
{
    if (C >= 0x10000) {
        C -= 0x10000;
        AText += static_cast<char16_t>(0xD800 + (C >> 10));
        AText += static_cast<char16_t>(0xDC00 + (C & 0x3FF));
    } else {
        AText += static_cast<char16_t>(C);
    }
}

// The length in bytes of the well-formed sequence at ABytes[AIndex] (AIndex < size), its code
// point in C; 0 where there is none: a stray or cut-short byte, an overlong form, a surrogate, a
// value beyond U+10FFFF.
inline std::size_t Read(std::string_view ABytes, std::size_t AIndex, char32_t& C)
{
    const auto lead = static_cast<unsigned char>(ABytes[AIndex]);
    if (lead < 0x80) {
        C = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (ABytes.size() - AIndex < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(ABytes[AIndex + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || IsSurrogate(code))
        return 0;
    C = code;
    return length;
}

} // namespace Utf8
