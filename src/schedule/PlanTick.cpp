#include "schedule/PlanTick.h"

#include "common/Clock.h"
#include "schedule/MinuteTime.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"
#include "schedule/SsPlan.h"

TPlanTickResult TimerPlanTick(TPlan& APlan, TsSPlan& ASsPlan, const bool& AIsClosing, const bool& AStandBy)
{
    TPlanTickResult result;
    const auto stopped = [&] { return AIsClosing || AStandBy; };
    // One reading for the whole tick: read twice, a minute could begin between the chime and the
    // entries, and the entry would start a tick before its chime.
    const TDateTime reading = Clock::Now();
    if (!stopped() && ASsPlan.IsPlayZeitAt(APlan.StandardSoundModus(), reading))
        result.ChimePlayed = ASsPlan.Play(StandardSoundPath());
    const TDateTime now = TruncToMinute(reading);
    // The count is read anew each step; nothing changes the list during a tick.
    for (int i = 0; i < APlan.Count(); ++i) {
        if (stopped())
            break;
        TPlanzeit* entry = APlan.GetZeiten(i);
        if (entry->Checked() && entry->IsPlayZeitAt(now)) {
            entry->Play(true);
            entry->IncDayFromZeit();
            result.PlayedEntries.push_back(i);
        }
    }
    result.TimerOn = !stopped();
    return result;
}
