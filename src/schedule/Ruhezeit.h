#pragma once

#include "common/DateTime.h"

// Quiet hours: a span of the day in which the chime stays silent (schedule entries still sound).
// It begins with the minute Von and ends before the minute Bis, so a span from 22:00 to 07:00 is
// quiet at 22:00 and at 06:59, and the 07:00 chime sounds again. A span whose end comes before its
// start passes midnight. Von equal to Bis is the whole day: a span from a time round to the same
// time again.
struct TRuhezeit {
    bool Aktiv = false;
    int Von = 22 * 60; // minutes since midnight, 0..1439
    int Bis = 7 * 60;

    // Whether the minute of the day AMinuteOfDay (0..1439) lies in the span, switched on or not.
    bool Enthaelt(int AMinuteOfDay) const;
    // Whether the quiet hours are switched on and ANow's minute lies in them.
    bool IstRuhig(TDateTime ANow) const;

    bool operator==(const TRuhezeit&) const = default;
};
