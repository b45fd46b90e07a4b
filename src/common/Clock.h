#pragma once

#include "common/DateTime.h"

#include <QtGlobal>

#include <functional>

// Every reading of the current local date-time goes through here, so that tests can set the clock
// instead of waiting for it.
namespace Clock {

TDateTime Now();

// The local date-time at AUtcMsecs (milliseconds since 1970 UTC), as the system's zone has it; the
// zone's offset is asked for once per UTC minute.
TDateTime LocalAt(qint64 AUtcMsecs);

// The system's time zone was changed: the local time is read from the new zone from now on.
void ZoneChanged();

// Replaces the clock; an empty function restores the system clock.
void SetNowFunction(std::function<TDateTime()> ANow);

// Milliseconds on a clock that nobody sets: it never goes back and runs on while the machine
// sleeps. What the wall clock cannot tell, this one can: how much real time has passed.
qint64 MsecsSinceBoot();

// Replaces that clock beside the wall clock; an empty function restores the system's.
void SetSinceBootFunction(std::function<qint64()> ASinceBoot);

} // namespace Clock
