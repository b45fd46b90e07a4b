#pragma once

#include "schedule/Ruhezeit.h"
#include "schedule/Zeitansage.h"

#include <functional>
#include <vector>

class TAnsageFolge;
class TPlan;
class TPlanzeit;
class TsSPlan;

// What the chime does besides sounding, and where the tick's texts are spoken.
struct TChimeRules {
    TRuhezeit Ruhezeit;                          // inside it the chime and its spoken time are silent
    TZeitansage Zeitansage = TZeitansage::zaAus; // whether the chime says the time
    TAnsageFolge* Ansagen = nullptr;             // where the time and entries' texts go; null: nowhere
};

// What one tick of the plan timer did.
struct TPlanTickResult {
    bool ChimePlayed = false;       // the chime was due and its player took the file on
    bool TimeSpoken = false;        // the chime was due and the time was said in its place
    std::vector<int> PlayedEntries; // indexes of the entries started, in the order they started
    bool EntriesDone = false;       // a one-off entry sounded and is done now: the file must learn it at once
    std::vector<int> RepeatedEntries; // indexes of the waiting reminders that sounded again
    bool TimerOn = true;            // whether the caller arms its timer again
};

// One tick of the running schedule: the chime first, then every active entry due in the current
// minute, each started once and moved on to its next day. While AStopped answers true (closing,
// suspended) no sound starts and the timer stays off; it is asked again before each entry, since
// speaking a text may run the event loop. ARules add the quiet hours and the spoken time to the
// chime; an entry's text is handed to ARules.Ansagen to be spoken once the entry's sound has ended.
TPlanTickResult TimerPlanTick(TPlan& APlan, TsSPlan& ASsPlan, const TChimeRules& ARules = {},
                              const std::function<bool()>& AStopped = {});

// Starts AEntry's sound from the beginning and hands its text to AAnsagen (may be null), to be
// spoken once the sound has ended while APlan still holds the entry.
void SoundPlanEntry(const TPlan& APlan, TPlanzeit& AEntry, TAnsageFolge* AAnsagen);
