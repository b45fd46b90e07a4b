/*
 * Reads the day and month names of the user's default locale through GetLocaleInfoEx and lays them
 * out with Sunday at index 0.
 */
#include "system/DateNames.h"

#include <windows.h>

namespace {

std::u16string LocaleText(LCTYPE AType)
{
    wchar_t buffer[128] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, AType, buffer, 128);
    // The returned length counts the terminating zero, so 1 means an empty text and 0 a failure;
    // both give an empty name.
    if (length <= 1)
        return {};
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), length - 1);
}

} // namespace

TDateNames SystemDateNames()
{
    TDateNames names;
    // Windows counts Monday as day 1 and Sunday as day 7; index 0 here is Sunday.
    for (int i = 0; i < 7; ++i) {
        // Index 0 (Sunday) maps to offset 6, the seventh Windows name; index 1 (Monday) maps to
        // offset 0.
        const int windowsDay = i == 0 ? 6 : i - 1;
        names.ShortDayNames[i] = LocaleText(LOCALE_SABBREVDAYNAME1 + windowsDay);
        names.LongDayNames[i] = LocaleText(LOCALE_SDAYNAME1 + windowsDay);
    }
    for (int i = 0; i < 12; ++i) {
        names.ShortMonthNames[i] = LocaleText(LOCALE_SABBREVMONTHNAME1 + i);
        names.LongMonthNames[i] = LocaleText(LOCALE_SMONTHNAME1 + i);
    }
    return names;
}

bool DateNamesInGerman()
{
    return true;
}
