#include "screenreader/OrcaDriverFactory.h"

// Orca is a Linux screen reader: Windows has JAWS and NVDA only.
TSprachausgabe::TDriverFactory OrcaDriverFactory()
{
    return {};
}
