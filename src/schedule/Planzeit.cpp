#include "schedule/Planzeit.h"

#include "common/Clock.h"
#include "schedule/Filenames.h"
#include "schedule/MinuteTime.h"
#include "schedule/ProgramValues.h"
#include "schedule/SchedulePlayer.h"

#include <QCoreApplication>

#include <limits>

namespace {
constexpr qint64 kOneMinuteMsecs = 60 * 1000;
// Longer than any skipped hour of a daylight-saving change.
constexpr int kLongestGapMinutes = 3 * 60;
const TScheduleSound kNoPlanSound;

// Whether the local wall clock shows AMinute on its date at all.
bool LocalMinuteExists(TDateTime AMinute)
{
    return ToQDateTime(AMinute).isValid();
}

TDateTime DateValue(const QDate& ADate)
{
    return EncodeDateTime(ADate.year(), ADate.month(), ADate.day());
}
} // namespace

TPlanzeit::TPlanzeit()
    : FSound(&kNoPlanSound)
{
}

void TPlanzeit::SetSound(const TScheduleSound* ASound)
{
    FSound = ASound ? ASound : &kNoPlanSound;
}

TPlayer& TPlanzeit::Player()
{
    if (!FPlayer)
        FPlayer = CreateSchedulePlayer(FSound->Device);
    return *FPlayer;
}

const TPlayer& TPlanzeit::Player() const
{
    if (!FPlayer)
        FPlayer = CreateSchedulePlayer(FSound->Device);
    return *FPlayer;
}

TPlanzeit::TPlanzeit(const TPlanzeit& APlanzeit)
    : TPlanzeit()
{
    Assign(APlanzeit);
}

TPlanzeit::~TPlanzeit() = default;

void TPlanzeit::Assign(const TPlanzeit& APlanzeit)
{
    FChecked = APlanzeit.FChecked;
    FFilename = APlanzeit.FFilename;
    FWochentage = APlanzeit.FWochentage;
    FAnsage = APlanzeit.FAnsage;
    FEinmalig = APlanzeit.FEinmalig;
    FWiederholung = APlanzeit.FWiederholung;
    StoreZeit(APlanzeit.FZeit);
}

void TPlanzeit::StoreZeit(TDateTime AValue)
{
    FZeit = AValue;
    FZeitMinute = TruncToMinute(AValue);
    FDueMinute = FZeitMinute;
    if (IstEinmalig()) {
        // The hour skipped in spring must not lose a one-off entry: it sounds as the clock leaves it.
        for (int step = 0; step < kLongestGapMinutes && !LocalMinuteExists(FDueMinute); ++step)
            FDueMinute = TruncToMinute(FDueMinute + 1.5 * OneMinute);
    }
    FNoEarlierFrom = std::numeric_limits<TDateTime>::infinity();
}

void TPlanzeit::SetFilename(const QString& AValue)
{
    // A bare name is shared, not copied: a loaded schedule sets thousands of them.
    if (AValue.contains(QLatin1Char('/')) || AValue.contains(QLatin1Char('\\')))
        FFilename = ExtractFileName(AValue);
    else
        FFilename = AValue;
}

void TPlanzeit::SetZeit(TDateTime AValue)
{
    SetZeitAt(AValue, TruncToMinute(Clock::Now()));
}

void TPlanzeit::SetZeitAt(TDateTime AValue, TDateTime ANowMinute)
{
    if (IstEinmalig()) {
        StoreZeit(DateValue(FEinmalig.Datum) + TimeOf(AValue));
        return;
    }
    TDateTime next = DateOf(ANowMinute) + TimeOf(AValue);
    if (ANowMinute > TruncToMinute(next))
        next += OneDay;
    StoreZeit(NextChosenDay(next));
}

void TPlanzeit::SetWochentage(TWochentage AValue)
{
    FWochentage = NormalizeWochentage(AValue);
    // Fewer days: the next moment moves on to a chosen one. More days: the next tick finds the
    // moment more than a day ahead and takes the earlier one.
    StoreZeit(NextChosenDay(FZeit));
}

void TPlanzeit::SetEinmalig(const TEinmalig& AValue)
{
    FEinmalig = AValue.Aktiv() ? AValue : TEinmalig();
    SetZeit(FZeit);
}

TDateTime TPlanzeit::NextChosenDay(TDateTime AMoment) const
{
    if (FWochentage == kAlleWochentage || IstEinmalig())
        return AMoment;
    for (int step = 0; step < kWochentagAnzahl && !HatWochentag(FWochentage, WochentagIndex(AMoment)); ++step)
        AMoment += OneDay;
    return AMoment;
}

QString TPlanzeit::ZeitString() const
{
    return ZeitToString(FZeit);
}

QString TPlanzeit::ZeitToString(TDateTime AValue)
{
    return ::ZeitToString(AValue);
}

QString TPlanzeit::FilenameString() const
{
    if (!FFilename.isEmpty())
        return RemoveFileExt(FFilename);
    return QCoreApplication::translate("Planzeit", "%1 (Standardsound)").arg(RemoveFileExt(ExtractFileName(FSound->StandardSoundFilename)));
}

QString TPlanzeit::PlayFilename() const
{
    return FFilename.isEmpty() ? FSound->StandardSoundPath() : SoundsFolder + FFilename;
}

bool TPlanzeit::IsPlayZeit()
{
    return IsPlayZeitAt(TruncToMinute(Clock::Now()));
}

bool TPlanzeit::IsPlayZeitAt(TDateTime ANowMinute)
{
    // A one-off entry keeps its moment: a clock set back or the hour that comes twice in autumn
    // finds it done.
    if (IstEinmalig())
        return !FEinmalig.Erledigt && ANowMinute == FDueMinute;
    if (ANowMinute > FZeitMinute) {
        // Passed: today at the entry's time, or tomorrow when that has passed as well.
        TDateTime next = DateOf(ANowMinute) + TimeOf(FZeit);
        if (ANowMinute > TruncToMinute(next))
            next += OneDay;
        StoreZeit(NextChosenDay(next));
    } else if (FZeitMinute - ANowMinute > OneDay - OneMinute / 2 && ANowMinute < FNoEarlierFrom) {
        // A day or more ahead (a day exactly right after a play): the clock may have gone back, a
        // day or more. Waiting for the old moment would silence the entry for that long; its next
        // occurrence from now is taken instead, unless that is the minute it played last, which
        // must not sound twice (a clock set back by a few minutes). An entry on chosen weekdays
        // lies up to a week ahead as a rule; its next occurrence from now is that same moment.
        TDateTime next = DateOf(ANowMinute) + TimeOf(FZeit);
        if (ANowMinute > TruncToMinute(next))
            next += OneDay;
        next = NextChosenDay(next);
        if (MinuteIndex(next) == MinuteIndex(FPlayedMinute))
            next = NextChosenDay(next + OneDay);
        if (MinuteIndex(next) < MinuteIndex(FZeitMinute))
            StoreZeit(next);
        else
            // Later readings only narrow the span before the stored moment, so the answer stays
            // the same until the clock goes back before this reading or the moment is stored anew.
            // An entry on chosen weekdays waits here for days; it is not examined every tick.
            FNoEarlierFrom = ANowMinute;
    }
    return ANowMinute == FZeitMinute;
}

void TPlanzeit::IncDayFromZeit()
{
    FPlayedMinute = FZeitMinute;
    FPlayedSinceBoot = Clock::MsecsSinceBoot();
    if (IstEinmalig()) {
        FEinmalig.Erledigt = true;
        FChecked = false;
        return;
    }
    StoreZeit(NextChosenDay(FZeit + OneDay));
}

bool TPlanzeit::SoundedWithinAMinute(qint64 ASinceBoot) const
{
    // Only the same time of day: an entry whose time the user has just changed sounds at its new one.
    return FPlayedSinceBoot && ASinceBoot - *FPlayedSinceBoot < kOneMinuteMsecs
           && MinuteOfDay(FPlayedMinute) == MinuteOfDay(FZeitMinute);
}

void TPlanzeit::Play(bool Stoppen)
{
    TPlayer& player = Player();
    if (!Stoppen && player.MainPlayerStatus() == TPlayerStatus::psPlay && player.MainProgress() < 100.0) {
        player.Stop(false, false);
        return;
    }
    if (Stoppen)
        player.Stop(false, false);
    FSound->ApplyVolume(player);
    player.Play(PlayFilename(), false, true, 0);
}
