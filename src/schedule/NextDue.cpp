/*
 * Computes the next minute the running schedule must act on and how long to sleep until then.
 * NextChimeMinute and NextEntryMinute each give a minute, or kNever (positive infinity) when
 * nothing comes. MsecsUntil turns such a minute into a wait and maps infinity to the largest
 * qint64.
 */
#include "schedule/NextDue.h"

#include "schedule/MinuteTime.h"
#include "schedule/Plan.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr TDateTime kNever = std::numeric_limits<TDateTime>::infinity();

int ChimeStep(TSoundModus AModus)
{
    switch (AModus) {
    case TSoundModus::smNurPlan:
        return 0;
    case TSoundModus::sm60Min:
        return 60;
    case TSoundModus::sm30Min:
        return 30;
    case TSoundModus::sm15Min:
        return 15;
    }
    return 0;
}

} // namespace

TDateTime NextChimeMinute(TSoundModus AModus, TDateTime ANowMinute)
{
    const int step = ChimeStep(AModus);
    if (step == 0)
        return kNever;
    // Example: step 15 at 07:05 gives 15 − 5 = 10 minutes, so 07:15; at 07:15 it gives a full 15,
    // so 07:30 and never the current minute.
    const int minutes = step - DecodeDateTime(ANowMinute).Minute % step;
    // Half a minute more, so that no rounding of the sum lands in the minute before.
    return TruncToMinute(ANowMinute + (minutes + 0.5) * OneMinute);
}

TDateTime NextEntryMinute(const TPlan& APlan, TDateTime ANowMinute, bool AAfterTick)
{
    TDateTime next = kNever;
    for (int i = 0; i < APlan.Count(); ++i) {
        const TPlanzeit* entry = APlan.GetZeiten(i);
        if (!entry->KannKlingen())
            continue;
        const TDateTime minute = entry->DueMinute();
        // After a tick only minutes after ANowMinute count. Otherwise an earlier minute is overdue
        // and answers ANowMinute at once, while an entry in the current minute itself becomes the
        // result through std::min.
        if (AAfterTick ? minute <= ANowMinute : minute < ANowMinute) {
            if (AAfterTick)
                continue;
            return ANowMinute;
        }
        next = std::min(next, minute);
    }
    return next;
}

qint64 MsecsUntil(TDateTime ANow, TDateTime ADue)
{
    // The negated comparison also gives 0 when either value is NaN.
    if (!(ADue > ANow))
        return 0;
    if (std::isinf(ADue))
        return std::numeric_limits<qint64>::max();
    const qint64 wall = std::llround((ADue - ANow) * 24.0 * 3600.0 * 1000.0);
    const qint64 utc = ToQDateTime(ANow).msecsTo(ToQDateTime(ADue));
    // A UTC difference of zero or less is passed over in favour of the wall-clock one; otherwise
    // the smaller of the two wins, and the result is never negative.
    return std::max<qint64>(0, std::min(wall, utc > 0 ? utc : wall));
}
