#include "schedule/SsPlan.h"

#include "common/Clock.h"
#include "schedule/MinuteTime.h"
#include "schedule/SchedulePlayer.h"

#include <QFileInfo>

namespace {

constexpr qint64 kOneMinuteMsecs = 60 * 1000;

bool IsChimeMinute(TSoundModus AModus, int AMinute)
{
    switch (AModus) {
    case TSoundModus::smNurPlan:
        return false;
    case TSoundModus::sm60Min:
        return AMinute == 0;
    case TSoundModus::sm30Min:
        return AMinute % 30 == 0;
    case TSoundModus::sm15Min:
        return AMinute % 15 == 0;
    }
    return false;
}

} // namespace

TsSPlan::TsSPlan(std::uint32_t ADevice)
    : FLastMinute(TruncToMinute(Clock::Now()))
    , FPlayer(CreateSchedulePlayer(ADevice))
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
    if (!IsChimeMinute(SoundModus, DecodeDateTime(now).Minute))
        return false;
    // A wall clock set by days (or back a quarter hour) right after a chime reaches a chime's
    // minute again at once; real time tells that the chime has just sounded.
    const qint64 sinceBoot = Clock::MsecsSinceBoot();
    if (FChimedSinceBoot && sinceBoot - *FChimedSinceBoot < kOneMinuteMsecs)
        return false;
    FChimedSinceBoot = sinceBoot;
    return true;
}

bool TsSPlan::Play(const TScheduleSound& ASound)
{
    const QString filename = ASound.StandardSoundPath();
    // A folder is no sound: an empty standard sound name leaves only the sounds folder here.
    if (filename.isEmpty() || !QFileInfo(filename).isFile())
        return false;
    ASound.ApplyVolume(*FPlayer);
    return FPlayer->Play(filename, false, true, 0);
}
