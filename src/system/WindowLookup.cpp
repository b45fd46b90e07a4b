#include "system/WindowLookup.h"

// "Edit - Tickora" matches "Tickora". "Tickora - Tickora" does not, because its first occurrence
// ends at 7, not 17.
bool CaptionMatches(const std::u16string& ACaption, const std::u16string& AText)
{
    if (ACaption.empty() || AText.empty())
        return false;
    const std::size_t first = ACaption.find(AText);
    return first != std::u16string::npos && first + AText.size() == ACaption.size();
}
