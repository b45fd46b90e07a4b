/*
 * Fills numbered placeholders in the shown texts with values, left to right in one pass.
 */
#include "system/SystemTexts.h"

#include <vector>

namespace SystemTexts {

std::u16string Filled(const std::u16string& AText, std::initializer_list<std::u16string> AValues)
{
    const std::vector<std::u16string> values(AValues);
    std::u16string result;
    result.reserve(AText.size());
    for (std::size_t i = 0; i < AText.size(); ++i) {
        const char16_t next = i + 1 < AText.size() ? AText[i + 1] : u'\0';
        // Only %1 to %9 with a matching value are replaced: "%3" with two values stays as written,
        // and "%10" is value 1 followed by "0".
        if (AText[i] == u'%' && next >= u'1' && next <= u'9' && static_cast<std::size_t>(next - u'1') < values.size()) {
            result += values[next - u'1'];
            // Skips the digit; inserted values are never scanned again, so a "%1" inside one
            // stays.
            ++i;
            continue;
        }
        result += AText[i];
    }
    return result;
}

} // namespace SystemTexts
