/*
 * Builds the date names once. The system's names are read, short day names lose a trailing full
 * stop, and in a German program "Jän", "Mär" and "Jänner" replace the matching names.
 * FormatDateNames keeps the result for the rest of the program's run.
 */
#include "system/DateNames.h"

#include "system/SystemPaths.h"

void AdjustDayNames(TDateNames& ANames)
{
    for (std::u16string& name : ANames.ShortDayNames)
        if (!name.empty() && name.back() == u'.')
            name.pop_back();
}

void AdjustMonthNames(TDateNames& ANames)
{
    for (std::u16string& name : ANames.ShortMonthNames) {
        if (SystemPaths::SameTextAscii(name, u"JAN"))
            name = u"J\u00e4n";
        else if (SystemPaths::SameTextAscii(name, u"MRZ"))
            name = u"M\u00e4r";
    }
    for (std::u16string& name : ANames.LongMonthNames) {
        if (SystemPaths::SameTextAscii(name, u"JANUAR")) {
            name = u"J\u00e4nner";
            break;
        }
    }
}

TDateNames AdjustedDateNames()
{
    TDateNames adjusted = SystemDateNames();
    AdjustDayNames(adjusted);
    if (DateNamesInGerman())
        AdjustMonthNames(adjusted);
    return adjusted;
}

const TDateNames& FormatDateNames()
{
    // A function-local static is initialised at the first call only, so a later change to the
    // system's settings is not seen.
    static const TDateNames names = AdjustedDateNames();
    return names;
}
