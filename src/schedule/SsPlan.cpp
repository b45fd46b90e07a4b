#include "schedule/SsPlan.h"

#include "common/Clock.h"
#include "schedule/MinuteTime.h"
#include "schedule/SchedulePlayer.h"

#include <QFileInfo>

TsSPlan::TsSPlan()
    : FLastMinute(TruncToMinute(Clock::Now()))
    , FPlayer(CreateSchedulePlayer())
{
}

TsSPlan::~TsSPlan() = default;

bool TsSPlan::IsPlayZeit(TSoundModus SoundModus)
{
    return IsPlayZeitAt(SoundModus, Clock::Now());
}

bool TsSPlan::IsPlayZeitAt(TSoundModus SoundModus, TDateTime ANow, const TRuhezeit& ARuhezeit)
{
    const TDateTime now = TruncToMinute(ANow);
    if (now == FLastMinute)
        return false;
    FLastMinute = now;
    if (ARuhezeit.IstRuhig(now))
        return false;
    const int minute = DecodeDateTime(now).Minute;
    switch (SoundModus) {
    case TSoundModus::smNurPlan:
        return false;
    case TSoundModus::sm60Min:
        return minute == 0;
    case TSoundModus::sm30Min:
        return minute % 30 == 0;
    case TSoundModus::sm15Min:
        return minute % 15 == 0;
    }
    return false;
}

bool TsSPlan::Play(const QString& AFilename)
{
    // A folder is no sound: an empty standard sound name leaves only the sounds folder here.
    if (AFilename.isEmpty() || !QFileInfo(AFilename).isFile())
        return false;
    ApplyPlayerVolume(*FPlayer);
    return FPlayer->Play(AFilename, false, true, 0);
}
