#pragma once

#include "common/DateTime.h"
#include "schedule/SoundModus.h"

#include <QtGlobal>

class TPlan;

// When the running schedule next has something to do, so that it can sleep until then.

// The first minute after ANowMinute (TruncToMinute of the clock) in which AModus chimes; infinity
// for smNurPlan. Quiet hours are not looked at: a wake in them finds nothing to do.
TDateTime NextChimeMinute(TSoundModus AModus, TDateTime ANowMinute);

// The earliest minute at which an active entry of APlan is due. After a tick (AAfterTick) the
// current minute has been examined: only later minutes count. After a change, an entry due in the
// current minute or earlier (one that has not been looked at since it passed) counts as due now,
// and ANowMinute is the answer. Infinity when no entry is active.
TDateTime NextEntryMinute(const TPlan& APlan, TDateTime ANowMinute, bool AAfterTick);

// Milliseconds of real time from the local date-time ANow to the local date-time ADue, never more
// than either the wall-clock difference or the difference in UTC: around a change of daylight
// saving time one of the two is an hour too long, and waking early is harmless where waking late
// is not. 0 when ADue is not after ANow.
qint64 MsecsUntil(TDateTime ANow, TDateTime ADue);
