// The system's power events as the schedule reads them.
#include "system/PowerEvents.h"

#include <gtest/gtest.h>

namespace {

struct TPowerCase {
    int Event;
    TPowerChange Expected;
    const char* What;
};

// The numbers as the system sends them with WM_POWERBROADCAST, written out rather than taken from
// its header, so that a wrong constant there or here shows.
const TPowerCase kCases[] = {
    {4, TPowerChange::pcSuspend, "suspend requested"},
    {5, TPowerChange::pcSuspend, "standby requested"},
    {6, TPowerChange::pcResume, "resume after a critical suspend"},
    {7, TPowerChange::pcResume, "resume from suspend"},
    {8, TPowerChange::pcResume, "resume from standby"},
    {18, TPowerChange::pcResume, "resume, automatic"},
    {0, TPowerChange::pcNone, "may it suspend (only a question)"},
    {10, TPowerChange::pcNone, "power status changed"},
    {32787, TPowerChange::pcNone, "power setting changed"},
    {-1, TPowerChange::pcNone, "unknown"},
};

TEST(PowerEventsWindowsTest, EachEventNumberMeansSuspendResumeOrNothing)
{
    for (const TPowerCase& c : kCases)
        EXPECT_EQ(PowerChangeOf(c.Event), c.Expected) << c.Event << ": " << c.What;
}

} // namespace
