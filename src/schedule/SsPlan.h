#pragma once

#include "audio/LxPlayer.h"
#include "common/DateTime.h"
#include "schedule/Ruhezeit.h"
#include "schedule/ScheduleSound.h"
#include "schedule/SoundModus.h"

#include <QString>

#include <memory>
#include <optional>

// The chime clock: plays the standard sound at full, half or quarter hours.
class TsSPlan {
public:
    // The current minute counts as examined, so no chime sounds in the minute of creation. The
    // chime plays on ADevice.
    explicit TsSPlan(std::uint32_t ADevice = AudioEngine::kNoSoundDevice);
    TsSPlan(const TsSPlan&) = delete;
    TsSPlan& operator=(const TsSPlan&) = delete;
    ~TsSPlan();

    // Whether the chime is due now. Each minute is examined once whatever the mode.
    bool IsPlayZeit(TSoundModus SoundModus);
    // The same for the clock reading ANow, so that one tick judges the chime and the entries by
    // the same minute. Inside ARuhezeit, when switched on, the chime is never due; the minute
    // still counts as examined. Less than a minute of real time (Clock::MsecsSinceBoot) after it
    // was due, it is not due again, whatever the wall clock did meanwhile.
    bool IsPlayZeitAt(TSoundModus SoundModus, TDateTime ANow, const TRuhezeit& ARuhezeit = {});
    // Plays ASound's standard sound at its volume through the chime's player when such a file
    // exists; answers whether it was started.
    bool Play(const TScheduleSound& ASound);

    TPlayer& Player() { return *FPlayer; }
    const TPlayer& Player() const { return *FPlayer; }

private:
    TDateTime FLastMinute = 0.0;
    std::optional<qint64> FChimedSinceBoot; // when it was last due, on the clock nobody sets
    std::unique_ptr<TPlayer> FPlayer;
};
