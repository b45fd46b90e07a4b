#include "schedule/PlanTick.h"

#include "common/Clock.h"
#include "schedule/AnsageFolge.h"
#include "schedule/MinuteTime.h"
#include "schedule/Plan.h"
#include "schedule/SsPlan.h"
#include "schedule/ZeitplanZusatz.h"

namespace {

// The chime of a due minute, with the time said as ARules want it.
void SoundChime(TsSPlan& ASsPlan, const TScheduleSound& ASound, TDateTime AReading, const TChimeRules& ARules,
                TPlanTickResult& AResult)
{
    const QString time = ZeitansageText(AReading);
    TAnsageFolge* ansagen = ARules.Ansagen;
    switch (ARules.Zeitansage) {
    case TZeitansage::zaStatt:
        // Where no speech takes the time, the chime sounds as it would without it.
        AResult.TimeSpoken = ansagen && ansagen->SayNow(time);
        if (!AResult.TimeSpoken)
            AResult.ChimePlayed = ASsPlan.Play(ASound);
        return;
    case TZeitansage::zaNach: {
        AResult.ChimePlayed = ASsPlan.Play(ASound);
        if (!ansagen)
            return;
        TPlayer* player = &ASsPlan.Player();
        ansagen->SayAfter(time, AResult.ChimePlayed ? TAnsageFolge::TSounding([player] { return StillSounding(*player); })
                                                    : TAnsageFolge::TSounding());
        return;
    }
    case TZeitansage::zaAus:
        break;
    }
    AResult.ChimePlayed = ASsPlan.Play(ASound);
}

// Whether AEntry is still one of APlan's entries: one deleted or replaced by a load while its text
// waits leaves nothing to wait for.
bool PlanHolds(const TPlan& APlan, const TPlanzeit* AEntry)
{
    return APlan.IndexOf(AEntry) >= 0;
}

} // namespace

void SoundPlanEntry(const TPlan& APlan, TPlanzeit& AEntry, TAnsageFolge* AAnsagen)
{
    AEntry.Play(true);
    if (AAnsagen && !AEntry.Ansage().isEmpty()) {
        const TPlan* plan = &APlan;
        TPlanzeit* entry = &AEntry;
        AAnsagen->SayAfter(AnsageSprechtext(AEntry.Ansage()), [plan, entry] {
            return PlanHolds(*plan, entry) && StillSounding(entry->Player());
        });
    }
}

TPlanTickResult TimerPlanTick(TPlan& APlan, TsSPlan& ASsPlan, const TChimeRules& ARules,
                              const std::function<bool()>& AStopped)
{
    TPlanTickResult result;
    const auto stopped = [&] { return AStopped && AStopped(); };
    // One reading for the whole tick: read twice, a minute could begin between the chime and the
    // entries, and the entry would start a tick before its chime.
    const TDateTime reading = Clock::Now();
    if (!stopped() && ASsPlan.IsPlayZeitAt(APlan.StandardSoundModus(), reading, ARules.Ruhezeit))
        SoundChime(ASsPlan, APlan.Sound(), reading, ARules, result);
    const TDateTime now = TruncToMinute(reading);
    // The wall clock may have been set by days within the minute an entry sounded in; real time
    // tells that it is the same minute still.
    const qint64 sinceBoot = Clock::MsecsSinceBoot();
    // The count is read anew each step; nothing changes the list during a tick.
    for (int i = 0; i < APlan.Count(); ++i) {
        if (stopped())
            break;
        TPlanzeit* entry = APlan.GetZeiten(i);
        if (entry->Checked() && entry->IsPlayZeitAt(now) && !entry->SoundedWithinAMinute(sinceBoot)) {
            entry->IncDayFromZeit();
            result.PlayedEntries.push_back(i);
            result.EntriesDone = result.EntriesDone || entry->Erledigt();
            SoundPlanEntry(APlan, *entry, ARules.Ansagen);
        }
    }
    result.TimerOn = !stopped();
    return result;
}
