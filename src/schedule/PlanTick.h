#pragma once

#include <vector>

class TPlan;
class TsSPlan;

// What one tick of the plan timer did.
struct TPlanTickResult {
    bool ChimePlayed = false;       // the chime was due and its player took the file on
    std::vector<int> PlayedEntries; // indexes of the entries started, in the order they started
    bool TimerOn = true;            // whether the caller switches its timer on again
};

// One tick of the main window's 1000 ms plan timer: the chime first, then every active entry
// due in the current minute, each started once and moved on to tomorrow. AIsClosing and
// AStandBy stop it (no sound starts while either is set) and keep the timer off.
TPlanTickResult TimerPlanTick(TPlan& APlan, TsSPlan& ASsPlan, const bool& AIsClosing, const bool& AStandBy);
