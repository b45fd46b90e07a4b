#include "common/BootClock.h"

#include <time.h>

qint64 SystemMsecsSinceBoot()
{
    // CLOCK_MONOTONIC stands still while the machine sleeps; CLOCK_BOOTTIME does not.
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0 && clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return 0;
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
