#pragma once

#include "screenreader/Sprachausgabe.h"

// The platform's Orca driver for the facade: on Linux one that speaks through Speech Dispatcher
// while Orca runs; on Windows none (empty).
TSprachausgabe::TDriverFactory OrcaDriverFactory();
