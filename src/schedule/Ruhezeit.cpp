/*
 * Decides whether a minute lies in the quiet span, including spans that wrap past midnight.
 */
#include "schedule/Ruhezeit.h"

#include "schedule/MinuteTime.h"

bool TRuhezeit::Enthaelt(int AMinuteOfDay) const
{
    if (Von == Bis)
        return true;
    if (Von < Bis)
        return AMinuteOfDay >= Von && AMinuteOfDay < Bis;
    // For a wrapping span such as 1320 to 420, minutes 1380 and 100 are inside, while 420 and 600
    // are not.
    return AMinuteOfDay >= Von || AMinuteOfDay < Bis;
}

bool TRuhezeit::IstRuhig(TDateTime ANow) const
{
    return Aktiv && Enthaelt(MinuteOfDay(ANow));
}
