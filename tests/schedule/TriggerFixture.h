#pragma once

#include "AudioTestSupport.h"
#include "ScheduleTestSupport.h"
#include "audio/LxSoundcards.h"
#include "schedule/Plan.h"
#include "schedule/PlanTick.h"
#include "schedule/SsPlan.h"

#include <functional>
#include <memory>
#include <vector>

// The schedule, the chime clock and their real players on the engine's loopback device, with
// the clock in the test's hand. Each tick is checked against what the players did: an entry
// counts as played when its player started the entry's file in that tick.
class TTriggerFixture : public ScheduleTestSupport::TScheduleFolders {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a short sine file into the sounds folder.
    void WriteSound(const QString& AName, double ASeconds = 0.2);
    // Adds an entry at AHHMM ("08:00") written at the current clock.
    TPlanzeit& AddEntry(const char* AHHMM, const QString& AFilename = QStringLiteral("a.wav"), bool AChecked = true);
    // Frees every entry and forgets their counts.
    void ClearPlan();
    // Creates the chime clock now: the current minute counts as examined.
    void StartChimeClock(TSoundModus AModus);

    // One tick at the clock's current value; answers what it did after checking it against the
    // players, and stops the players again so the next start shows.
    TPlanTickResult Tick();
    void TickAt(TDateTime AValue);

    // The clock as a Berlin wall clock: set to the moment AUtc ("yyyy-MM-dd hh:mm:ss" in UTC), then
    // ticked in uneven steps of 23 and 41 real seconds up to AUtc, so that a daylight-saving change
    // in between shows as it would on a real machine.
    void SetBerlinClock(const char* AUtc);
    void TickBerlinClockUntil(const char* AUtc);

    // Plays per entry (by the entry's object, so sorting does not mix them up) and chimes.
    int Plays(const TPlanzeit& AEntry) const;
    int Chimes() const { return FChimes; }
    // The minutes (as "hh:mm") in which the chime started, in order.
    const QStringList& ChimeMinutes() const { return FChimeMinutes; }

    AudioTestSupport::TLoopbackEngine FEngine;
    std::unique_ptr<TSoundcards> FSoundcards;
    ScheduleTestSupport::TManualClock FClock{0.0};
    TPlan FPlan;
    std::unique_ptr<TsSPlan> FSsPlan;
    bool FIsClosing = false;
    bool FStandBy = false;
    // What stops a tick: the two flags above.
    std::function<bool()> Stopped()
    {
        return [this] { return FIsClosing || FStandBy; };
    }
    // Quiet hours and spoken time, handed to every tick.
    TChimeRules FRules;

private:
    std::vector<std::pair<const TPlanzeit*, int>> FPlays;
    qint64 FBerlinUtcSecs = 0;
    int FChimes = 0;
    QStringList FChimeMinutes;
};
