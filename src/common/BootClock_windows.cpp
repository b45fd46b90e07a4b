#include "common/BootClock.h"

#include <windows.h>

qint64 SystemMsecsSinceBoot()
{
    // The tick count goes on while the machine sleeps (the "unbiased" interrupt time does not).
    return static_cast<qint64>(GetTickCount64());
}
