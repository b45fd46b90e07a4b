#include "system/SystemTexts.h"

#include "common/Utf8.h"

#include <string_view>

namespace SystemTexts {

// Without Qt there is no translator: the German source, decoded from UTF-8 (the sources' own).
std::u16string translate(const char*, const char* ASource)
{
    const std::string_view bytes(ASource);
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t point = 0;
        const std::size_t length = Utf8::Read(bytes, i, point);
        // The sources are UTF-8; a stray byte would be a fault of the source, shown as such.
        Utf8::AppendUtf16(text, length == 0 ? U'\uFFFD' : point);
        i += length == 0 ? 1 : length;
    }
    return text;
}

} // namespace SystemTexts
