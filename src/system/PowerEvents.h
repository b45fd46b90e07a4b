#pragma once

// What a power event of the system means for the running schedule.
enum class TPowerChange {
    pcNone,    // nothing the schedule must heed (battery, power source, a query)
    pcSuspend, // the machine is about to sleep: nothing may sound until it wakes
    pcResume,  // the machine woke up: look at what is due now
};

// Windows: AEvent is the event number of WM_POWERBROADCAST (its wParam). A resume is announced by
// several events, often two for one wake-up; each answers pcResume.
TPowerChange PowerChangeOf(int AEvent);
