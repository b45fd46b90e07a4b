#pragma once

#include "common/DateTime.h"

#include <functional>

// Every reading of the current local date-time goes through here, so that tests can set the clock
// instead of waiting for it.
namespace Clock {

TDateTime Now();

// Replaces the clock; an empty function restores the system clock.
void SetNowFunction(std::function<TDateTime()> ANow);

} // namespace Clock
