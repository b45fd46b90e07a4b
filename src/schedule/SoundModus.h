#pragma once

// The standard-sound mode, stored in the settings file as its number.
enum class TSoundModus : int {
    smNurPlan = 0, // only the schedule, no chime
    sm60Min = 1,   // every full hour
    sm30Min = 2,   // every full and half hour
    sm15Min = 3    // every quarter hour
};

// Summary of the entries' active marks.
enum class TCheckedStatus : int {
    csNone = 0,     // the schedule is empty
    csAllAkt = 1,   // every entry is active
    csAllDeakt = 2, // every entry is inactive
    csMiddle = 3    // some are, some are not
};

// The mode of a stored number; anything outside 0 to 3 is smNurPlan.
TSoundModus SoundModusFromNumber(int ANumber);
