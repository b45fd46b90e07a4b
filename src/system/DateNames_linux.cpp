#include "system/DateNames.h"

#include "common/UiLanguage.h"

#include <QLocale>

bool DateNamesInGerman()
{
    return UiIsGerman();
}

TDateNames SystemDateNames()
{
    // Stand-alone forms ("Jan"), as the system settings of Windows list them, not the forms used
    // inside a date ("Jan.").
    const QLocale locale = UiIsGerman() ? QLocale::system() : UiTimeLocale();
    TDateNames names;
    for (int i = 0; i < 7; ++i) {
        const int qtDay = i == 0 ? 7 : i; // Qt counts Monday as 1 and Sunday as 7
        names.ShortDayNames[i] = locale.standaloneDayName(qtDay, QLocale::ShortFormat).toStdU16String();
        names.LongDayNames[i] = locale.standaloneDayName(qtDay, QLocale::LongFormat).toStdU16String();
    }
    for (int i = 0; i < 12; ++i) {
        names.ShortMonthNames[i] = locale.standaloneMonthName(i + 1, QLocale::ShortFormat).toStdU16String();
        names.LongMonthNames[i] = locale.standaloneMonthName(i + 1, QLocale::LongFormat).toStdU16String();
    }
    return names;
}
