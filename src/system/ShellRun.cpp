/*
 * Puts a text that contains a blank in double quotes and doubles its inner quotes, so a "b"
 * becomes "a ""b""".
 */
#include "system/ShellRun.h"

std::u16string QuoteIfSpaced(const std::u16string& AText)
{
    if (AText.find(u' ') == std::u16string::npos)
        return AText;
    std::u16string result = u"\"";
    for (char16_t c : AText) {
        if (c == u'"')
            result += u'"';
        result += c;
    }
    return result + u'"';
}
