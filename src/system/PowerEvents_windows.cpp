/*
 * Sorts WM_POWERBROADCAST event numbers into suspend, resume or nothing: two events mean sleep,
 * four mean waking, and all others are ignored.
 */
#include "system/PowerEvents.h"

#include <windows.h>

TPowerChange PowerChangeOf(int AEvent)
{
    switch (AEvent) {
    case PBT_APMSUSPEND:
    case PBT_APMSTANDBY:
        return TPowerChange::pcSuspend;
    case PBT_APMRESUMECRITICAL:
    case PBT_APMRESUMESUSPEND:
    case PBT_APMRESUMESTANDBY:
    case PBT_APMRESUMEAUTOMATIC:
        return TPowerChange::pcResume;
    default:
        return TPowerChange::pcNone;
    }
}
