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

// Replaces the clock; an empty function restores the system clock.
void SetNowFunction(std::function<TDateTime()> ANow);

} // namespace Clock
