/*
 * Drives the schedule: it keeps the plan, the chime settings, repeat reminders and countdown
 * timers, and wakes itself when anything is next due. Arm works out that moment and sets a
 * wall-clock alarm, or starts the zero-delay FSoon timer when something is already due. The alarm,
 * FSoon, a clock change and a zone change all end up in Tick. Tick runs the plan's minute through
 * TimerPlanTick, sounds due reminders, rings ended timers, then re-arms and emits Ticked. Nothing
 * is armed until Start has been called and SetUpSound has made FSsPlan. Timers count in
 * milliseconds since boot, so wall-clock changes do not move them, while plan minutes and
 * reminders follow local wall time.
 */
#include "schedule/ScheduleRunner.h"

#include "common/Clock.h"
#include "common/WallClockAlarm.h"
#include "common/ZoneWatcher.h"
#include "schedule/MinuteTime.h"
#include "schedule/NextDue.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"
#include "schedule/SchedulePlayer.h"
#include "schedule/Filenames.h"
#include "schedule/SsPlan.h"
#include "schedule/Zeitansage.h"
#include "schedule/ZeitplanZusatz.h"

#include <QStringList>

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Infinity means nothing is due: std::min keeps any real minute over it, and std::isinf tests for
// it.
constexpr TDateTime kNever = std::numeric_limits<TDateTime>::infinity();
// A wall clock further than this from the real time passed counts as set.
constexpr qint64 kClockSetMsecs = 2000;
// TDateTime counts in days, so dividing milliseconds by this gives a span; for example, 90000 ms
// is about 0.00104.
constexpr double kMsecsPerDay = 24.0 * 3600.0 * 1000.0;

// Milliseconds since 1970 UTC of a local wall-clock reading.
qint64 UtcMsecsOf(TDateTime ALocal)
{
    return ToQDateTime(ALocal).toMSecsSinceEpoch();
}

} // namespace

// FArmedFor starts at kNever, so NoticeClock does nothing before the first Arm.
TScheduleRunner::TScheduleRunner(TAnsageFolge::TSay ASay, QObject* AParent)
    : QObject(AParent)
    , FPlan(std::make_unique<TPlan>())
    , FAnsagen(std::make_unique<TAnsageFolge>(std::move(ASay)))
    , FAlarm(new TWallClockAlarm(this))
    , FZone(new TZoneWatcher(this))
    , FArmedFor(kNever)
{
    // A single shot with zero delay runs Tick from the event loop, not inside the caller.
    FSoon.setSingleShot(true);
    FSoon.setInterval(0);
    connect(&FSoon, &QTimer::timeout, this, [this] { Tick(); });
    // A due alarm always ticks; Tick itself checks whether the runner may work.
    connect(FAlarm, &TWallClockAlarm::Due, this, [this] { Tick(); });
    // A set clock may have brought anything nearer or moved it away: the tick looks at all of it.
    connect(FAlarm, &TWallClockAlarm::ClockSet, this, [this] { Tick(); });
    // Another zone moves the local time, and with it every minute due.
    connect(FZone, &TZoneWatcher::Changed, this, [this] {
        // A zone change only counts while running; otherwise the next Arm uses the new local time
        // anyway.
        if (Running())
            Tick();
    });
}

TScheduleRunner::~TScheduleRunner()
{
    FStopped = true;
    // Disarming both wakes first keeps them from calling Tick on a runner being torn down.
    FAlarm->Disarm();
    FSoon.stop();
    // Texts waiting for a sound refer to the chime and the entries: gone before them.
    FAnsagen.reset();
    FPlan.reset();
    FSsPlan.reset();
    FTimerPlayers.clear();
}

void TScheduleRunner::SetUpSound(std::uint32_t ADevice)
{
    // Only the first call counts. Running() stays false until FSsPlan exists, so no tick happens
    // before a device is set.
    if (FSsPlan)
        return;
    FPlan->Sound().Device = ADevice;
    FSsPlan = std::make_unique<TsSPlan>(ADevice);
}

void TScheduleRunner::SetChime(const TChimeSettings& AChime)
{
    // Only signals the change; each Tick copies FChime into its rules afresh, so nothing needs
    // re-arming.
    FChime = AChime;
    emit SettingsChanged();
}

void TScheduleRunner::SetRuhezeit(const TRuhezeit& ARuhezeit)
{
    FChime.Ruhezeit = ARuhezeit;
    emit SettingsChanged();
}

void TScheduleRunner::SetZeitansage(TZeitansage AZeitansage)
{
    FChime.Zeitansage = AZeitansage;
    emit SettingsChanged();
}

TSoundModus TScheduleRunner::Modus() const
{
    return FPlan->StandardSoundModus();
}

void TScheduleRunner::SetModus(TSoundModus AModus)
{
    FPlan->SetStandardSoundModus(AModus);
    // The mode decides the next chime minute, so the wake is worked out again.
    Arm(false);
    emit SettingsChanged();
}

const QString& TScheduleRunner::StandardSoundFilename() const
{
    return FPlan->Sound().StandardSoundFilename;
}

void TScheduleRunner::SetStandardSoundFilename(const QString& AFilename)
{
    FPlan->Sound().StandardSoundFilename = AFilename;
    emit SettingsChanged();
}

int TScheduleRunner::Volume() const
{
    return FPlan->Sound().Volume;
}

void TScheduleRunner::SetVolume(int AVolume)
{
    // Out-of-range volumes are pulled in; for example, 0 becomes 1 and 150 becomes 100.
    FPlan->Sound().Volume = std::clamp(AVolume, 1, 100);
    emit SettingsChanged();
}

bool TScheduleRunner::IsQuiet() const
{
    return FChime.Ruhezeit.IstRuhig(Clock::Now());
}

int TScheduleRunner::Add(std::unique_ptr<TPlanzeit> AEntry)
{
    const int row = FPlan->Add(std::move(AEntry), true);
    Arm(false);
    return row;
}

int TScheduleRunner::Replace(int ARow, const TPlanzeit& AValue)
{
    const int row = FPlan->Replace(ARow, AValue);
    // Removes the reminders whose entry has left the plan or no longer repeats.
    DropStaleReminders();
    Arm(false);
    return row;
}

void TScheduleRunner::Remove(int ARow)
{
    FPlan->Delete(ARow);
    DropStaleReminders();
    Arm(false);
}

void TScheduleRunner::SetChecked(int ARow, bool AChecked)
{
    // A row out of range gives null; then only the re-arm happens.
    if (TPlanzeit* entry = FPlan->GetZeiten(ARow)) {
        entry->SetChecked(AChecked);
        // Switched off by the user: it waits for nothing any more.
        if (!AChecked)
            std::erase_if(FReminders, [entry](const TReminder& AReminder) { return AReminder.Entry == entry; });
    }
    Arm(false);
}

void TScheduleRunner::SetAllChecked(bool AChecked)
{
    for (int i = 0; i < FPlan->Count(); ++i)
        FPlan->GetZeiten(i)->SetChecked(AChecked);
    // Unchecking everything clears all reminders; checking keeps them.
    if (!AChecked)
        FReminders.clear();
    Arm(false);
}

void TScheduleRunner::PlanChanged()
{
    DropStaleReminders();
    Arm(false);
}

void TScheduleRunner::Start()
{
    FStarted = true;
    Arm(false);
}

void TScheduleRunner::Suspend()
{
    FSuspended = true;
    FAlarm->Disarm();
    FSoon.stop();
    // FArmedFor goes back to kNever so that NoticeClock stays quiet while suspended.
    FArmedFor = kNever;
}

void TScheduleRunner::Resume()
{
    FSuspended = false;
    // The minute of the resume is looked at at once, as every minute that passes while awake.
    if (Running())
        TickSoon();
}

void TScheduleRunner::Stop()
{
    FStopped = true;
    // Unlike Suspend, stopping also drops every waiting reminder.
    FReminders.clear();
    FAlarm->Disarm();
    FSoon.stop();
    FArmedFor = kNever;
}

bool TScheduleRunner::Running() const
{
    // All four conditions must hold; Arm and the zone handler do nothing otherwise.
    return FStarted && FSsPlan && !FSuspended && !FStopped;
}

bool TScheduleRunner::Waiting() const
{
    return FAlarm->Armed() || FSoon.isActive();
}

TPlanTickResult TScheduleRunner::Tick()
{
    // Disarms first, so each tick, from whatever source, re-arms from scratch and leaves no old
    // wake behind.
    FSoon.stop();
    FAlarm->Disarm();
    FArmedFor = kNever;
    if (!FSsPlan || FStopped || FSuspended) {
        TPlanTickResult off;
        off.TimerOn = false;
        return off;
    }
    TChimeRules rules;
    rules.Ruhezeit = FChime.Ruhezeit;
    rules.Zeitansage = FChime.Zeitansage;
    rules.Ansagen = FAnsagen.get();
    // The callback reports whether the runner has been stopped or suspended meanwhile.
    TPlanTickResult result = TimerPlanTick(*FPlan, *FSsPlan, rules, [this] { return FStopped || FSuspended; });
    // Reminders follow only when the plan tick reports the timer on; ended timers ring either way.
    if (result.TimerOn)
        SoundReminders(TruncToMinute(Clock::Now()), result);
    RingTimers();
    // A tick before Start does its work but arms nothing afterwards.
    if (result.TimerOn && FStarted)
        Arm(true);
    emit Ticked(result);
    return result;
}

void TScheduleRunner::TickSoon()
{
    FAlarm->Disarm();
    // FArmedFor set to now marks the wake as due at once; NoticeClock does nothing while FSoon is
    // active.
    FArmedFor = Clock::Now();
    FSoon.start();
}

void TScheduleRunner::Arm(bool AAfterTick)
{
    if (!Running())
        return;
    const TDateTime now = Clock::Now();
    const TDateTime nowMinute = TruncToMinute(now);
    // AAfterTick goes only to NextEntryMinute; the chime and reminder minutes ignore it.
    const TDateTime due = std::min({NextChimeMinute(FPlan->StandardSoundModus(), nowMinute),
                                    NextEntryMinute(*FPlan, nowMinute, AAfterTick), NextReminderMinute()});
    const std::optional<qint64> timer = NextTimerMsecs();
    // Something due at this minute, or a timer already over, ticks at once instead of arming for
    // the past.
    if (due <= nowMinute || (timer && *timer <= 0)) {
        TickSoon();
        return;
    }
    FSoon.stop();
    if (std::isinf(due) && !timer) {
        // Nothing active: a change of the plan arms it again.
        FAlarm->Disarm();
        FArmedFor = kNever;
        return;
    }
    // Both clocks are noted, so NoticeClock can compare the wall time that passed with the real
    // time that passed.
    FArmedAt = now;
    FArmedAtSinceBoot = Clock::MsecsSinceBoot();
    const qint64 untilDue = MsecsUntil(now, due);
    // The nearer wake wins; for example, a timer 30000 ms away and a minute due in 45000 ms arm
    // for 30000 ms.
    if (timer && *timer < untilDue) {
        // A timer's end is real time from now, whatever the wall clock does meanwhile.
        FArmedFor = now + static_cast<double>(*timer) / kMsecsPerDay;
        FAlarm->ArmIn(*timer);
        return;
    }
    FArmedFor = due;
    FAlarm->ArmIn(untilDue);
}

void TScheduleRunner::NoticeClock()
{
    // There is nothing to check when a tick is already coming or nothing is armed.
    if (!Running() || FSoon.isActive() || std::isinf(FArmedFor))
        return;
    const TDateTime now = Clock::Now();
    const qint64 passed = Clock::MsecsSinceBoot() - FArmedAtSinceBoot;
    const qint64 read = std::llround((now - FArmedAt) * 24.0 * 3600.0 * 1000.0);
    // Example: armed at 12:00:00 with boot time 1000. At wall time 12:00:10 and boot time 4000,
    // the readings are 10000 and 3000. They differ by 7000, more than 2000, so the clock counts as
    // set and Tick runs.
    if (now >= FArmedFor || std::llabs(read - passed) > kClockSetMsecs)
        Tick();
}

bool TScheduleRunner::SayTimeNow()
{
    return FAnsagen->SayNow(ZeitansageText(Clock::Now()));
}

std::optional<qint64> TScheduleRunner::NextTimerMsecs() const
{
    std::optional<qint64> next;
    const qint64 sinceBoot = Clock::MsecsSinceBoot();
    for (const TKurzzeitwecker& timer : FTimers) {
        if (timer.Paused)
            continue;
        // An overdue timer gives a negative value, which Arm treats as due now.
        const qint64 left = timer.EndSinceBoot - sinceBoot;
        if (!next || left < *next)
            next = left;
    }
    return next;
}

TKurzzeitwecker* TScheduleRunner::FindTimer(int AId)
{
    const auto it = std::find_if(FTimers.begin(), FTimers.end(), [AId](const TKurzzeitwecker& ATimer) {
        return ATimer.Id == AId;
    });
    // The pointer points into FTimers and is invalid after any insertion or erase there.
    return it == FTimers.end() ? nullptr : &*it;
}

// Reuses the first player that has stopped sounding, so timers ending together each get their own
// player; the pool only grows.
TPlayer& TScheduleRunner::TimerPlayer()
{
    for (const std::unique_ptr<TPlayer>& player : FTimerPlayers) {
        if (!StillSounding(*player))
            return *player;
    }
    FTimerPlayers.push_back(CreateSchedulePlayer(FPlan->Sound().Device));
    return *FTimerPlayers.back();
}

bool TScheduleRunner::RingTimers()
{
    const qint64 sinceBoot = Clock::MsecsSinceBoot();
    std::vector<TKurzzeitwecker> ended;
    for (auto it = FTimers.begin(); it != FTimers.end();) {
        // Only unpaused timers past their end are taken out; the rest stay in order.
        if (!it->Paused && it->EndSinceBoot <= sinceBoot) {
            ended.push_back(std::move(*it));
            it = FTimers.erase(it);
        } else
            ++it;
    }
    if (ended.empty())
        return false;
    // Earliest end first, so the texts queue in the order the timers ended; equal ends keep list
    // order.
    std::stable_sort(ended.begin(), ended.end(), [](const TKurzzeitwecker& A, const TKurzzeitwecker& B) {
        return A.EndSinceBoot < B.EndSinceBoot;
    });
    // The sounds start first: the save that follows writes (and syncs) a file, which must not make
    // them late. It is done as they start, long before they have ended and anything is said.
    const TDateTime now = Clock::Now();
    std::vector<std::pair<QString, TPlayer*>> texts;
    for (const TKurzzeitwecker& timer : ended) {
        const qint64 late = sinceBoot - timer.EndSinceBoot;
        // A timer noticed more than kKurzzeitweckerLateMsecs after its end, for example after
        // sleep, is told with the wall time it ended: now minus the lateness.
        const QString text = late > kKurzzeitweckerLateMsecs
            ? KurzzeitweckerText::AbgelaufenUm(timer.Name, now - static_cast<double>(late) / kMsecsPerDay)
            : KurzzeitweckerText::Abgelaufen(timer.Name);
        TPlayer& player = TimerPlayer();
        // An empty name means the standard sound; otherwise the file is looked for in SoundsFolder
        // only.
        const QString filename = timer.Filename.isEmpty() ? FPlan->Sound().StandardSoundPath()
                                                          : SoundsFolder + timer.Filename;
        FPlan->Sound().ApplyVolume(player);
        // A missing file or a failed start leaves the player null, so the text is said without
        // waiting.
        const bool playing = QFileInfo(filename).isFile() && player.Play(filename, false, true, 0);
        texts.emplace_back(text, playing ? &player : nullptr);
    }
    emit TimersChanged();
    for (const auto& [text, player] : texts) {
        if (player)
            FAnsagen->SayAfter(text, [player] { return StillSounding(*player); });
        else
            FAnsagen->SayAfter(text, {});
    }
    return true;
}

TScheduleRunner::TTimerAnswer TScheduleRunner::StartTimer(qint64 ASeconds, const QString& AName, const QString& AFilename)
{
    // The checks run in order: no duration, too long, then too many timers; the first that fails
    // gives the answer.
    if (ASeconds <= 0)
        return {false, tr("Der Kurzzeitwecker braucht eine Dauer von mindestens einer Sekunde.")};
    if (ASeconds * 1000 > kMaxKurzzeitweckerMsecs)
        return {false, tr("Der Kurzzeitwecker läuft höchstens 99 Stunden 59 Minuten 59 Sekunden.")};
    if (static_cast<int>(FTimers.size()) >= kMaxKurzzeitwecker)
        return {false, tr("Es laufen schon %1 Kurzzeitwecker. Beenden Sie zuerst einen davon.")
                           .arg(kMaxKurzzeitwecker)};
    TKurzzeitwecker timer;
    // Ids only increase, so an id of an ended timer never names a new one.
    timer.Id = FNextTimerId++;
    timer.Name = KurzzeitweckerName(AName);
    // Only the file name is kept; RingTimers adds SoundsFolder.
    timer.Filename = ExtractFileName(AFilename);
    timer.DurationMsecs = ASeconds * 1000;
    timer.EndSinceBoot = Clock::MsecsSinceBoot() + timer.DurationMsecs;
    // The wall-clock end serves only the text; the timer itself runs on boot time.
    const TDateTime end = Clock::Now() + static_cast<double>(timer.DurationMsecs) / kMsecsPerDay;
    const QString text = tr("%1 gestellt auf %2, endet um %3")
                             .arg(KurzzeitweckerText::Anzeigename(timer.Name),
                                  KurzzeitweckerText::Dauer(timer.DurationMsecs), KurzzeitweckerText::Uhrzeit(end));
    FTimers.push_back(timer);
    Arm(false);
    emit TimersChanged();
    return {true, text};
}

TScheduleRunner::TTimerAnswer TScheduleRunner::ToggleTimerPause(int AId)
{
    TKurzzeitwecker* timer = FindTimer(AId);
    if (!timer)
        return {false, tr("Dieser Kurzzeitwecker läuft nicht mehr.")};
    const qint64 sinceBoot = Clock::MsecsSinceBoot();
    const QString name = KurzzeitweckerText::Anzeigename(timer->Name);
    QString text;
    if (timer->Paused) {
        timer->Paused = false;
        // Example: paused with 40000 ms left and resumed at boot time 100000, it ends at 140000.
        timer->EndSinceBoot = sinceBoot + timer->LeftMsecs;
        text = tr("%1 läuft weiter, noch %2").arg(name, KurzzeitweckerText::Dauer(timer->LeftMsecs));
    } else {
        const qint64 left = timer->EndSinceBoot - sinceBoot;
        if (left <= 0) {
            // Its end has come already: it rings, pausing is too late.
            Tick();
            return {false, tr("%1 ist schon abgelaufen.").arg(name)};
        }
        timer->Paused = true;
        timer->LeftMsecs = left;
        text = tr("%1 angehalten, noch %2").arg(name, KurzzeitweckerText::Dauer(left));
    }
    Arm(false);
    emit TimersChanged();
    return {true, text};
}

TScheduleRunner::TTimerAnswer TScheduleRunner::EndTimer(int AId)
{
    TKurzzeitwecker* timer = FindTimer(AId);
    if (!timer)
        return {false, tr("Dieser Kurzzeitwecker läuft nicht mehr.")};
    const QString text = tr("%1 beendet").arg(KurzzeitweckerText::Anzeigename(timer->Name));
    // The index comes from the pointer's distance from the start of FTimers.
    FTimers.erase(FTimers.begin() + (timer - FTimers.data()));
    Arm(false);
    emit TimersChanged();
    return {true, text};
}

QString TScheduleRunner::TimerRowText(int AId) const
{
    for (const TKurzzeitwecker& timer : FTimers) {
        if (timer.Id == AId)
            return KurzzeitweckerText::Zeile(timer, Clock::MsecsSinceBoot(), Clock::Now());
    }
    return {};
}

QString TScheduleRunner::TimersText() const
{
    if (FTimers.empty())
        return tr("Kein Kurzzeitwecker läuft.");
    const qint64 sinceBoot = Clock::MsecsSinceBoot();
    QStringList parts;
    for (const TKurzzeitwecker& timer : FTimers)
        parts << KurzzeitweckerText::Kurz(timer, sinceBoot);
    return parts.join(QStringLiteral(". "));
}

std::vector<TKurzzeitweckerRecord> TScheduleRunner::TimerRecords() const
{
    const qint64 sinceBoot = Clock::MsecsSinceBoot();
    const qint64 nowUtc = UtcMsecsOf(Clock::Now());
    std::vector<TKurzzeitweckerRecord> records;
    for (const TKurzzeitwecker& timer : FTimers) {
        TKurzzeitweckerRecord record;
        record.Name = timer.Name;
        record.Filename = timer.Filename;
        record.DurationMsecs = timer.DurationMsecs;
        record.Paused = timer.Paused;
        record.LeftMsecs = timer.LeftMsecs;
        // Real time left, laid on the wall clock as it reads now.
        record.EndUtcMsecs = nowUtc + (timer.EndSinceBoot - sinceBoot);
        records.push_back(record);
    }
    return records;
}

void TScheduleRunner::LoadTimers(const std::vector<TKurzzeitweckerRecord>& ARecords)
{
    const qint64 sinceBoot = Clock::MsecsSinceBoot();
    const qint64 nowUtc = UtcMsecsOf(Clock::Now());
    // Existing timers are replaced, and every loaded one gets a new id.
    FTimers.clear();
    for (const TKurzzeitweckerRecord& record : ARecords) {
        // Records beyond the limit are dropped.
        if (static_cast<int>(FTimers.size()) >= kMaxKurzzeitwecker)
            break;
        TKurzzeitwecker timer;
        timer.Id = FNextTimerId++;
        timer.Name = KurzzeitweckerName(record.Name);
        timer.Filename = ExtractFileName(record.Filename);
        timer.DurationMsecs = record.DurationMsecs;
        timer.Paused = record.Paused;
        timer.LeftMsecs = std::min(record.LeftMsecs, kMaxKurzzeitweckerMsecs);
        // One that ended meanwhile keeps its end in the past: the next tick tells it with its time.
        timer.EndSinceBoot = sinceBoot + std::min(record.EndUtcMsecs - nowUtc, kMaxKurzzeitweckerMsecs);
        FTimers.push_back(timer);
    }
    Arm(false);
}

void TScheduleRunner::SoundReminders(TDateTime ANowMinute, TPlanTickResult& AResult)
{
    DropStaleReminders();
    std::vector<TPlanzeit*> played;
    // Rows become entry pointers, because reminders refer to entries, not rows.
    for (const int row : AResult.PlayedEntries)
        played.push_back(FPlan->GetZeiten(row));
    // One that has just sounded at its own minute begins anew below.
    std::erase_if(FReminders, [&played](const TReminder& AReminder) {
        return std::find(played.begin(), played.end(), AReminder.Entry) != played.end();
    });
    for (TReminder& reminder : FReminders) {
        // Leaves the list mid-way: reminders not yet handled keep their state, and the clean-up
        // below is skipped.
        if (FStopped || FSuspended)
            return;
        const TDateTime interval = reminder.Entry->Wiederholung().Minuten * OneMinute;
        // Example with a 10-minute interval: Next at 10:20 and now at 10:05 gives 10:10 for the
        // last sounding, which is after 10:05:30, so that sounding lies in the future.
        if (reminder.Next - interval > ANowMinute + OneMinute / 2) {
            // The clock went back before its last sounding: the interval counts from now.
            reminder.Next = TruncToMinute(ANowMinute + interval + OneMinute / 2);
            continue;
        }
        if (reminder.Next > ANowMinute)
            continue;
        SoundPlanEntry(*FPlan, *reminder.Entry, FAnsagen.get());
        AResult.RepeatedEntries.push_back(FPlan->IndexOf(reminder.Entry));
        --reminder.Left;
        // From now: a wake that came late (sleep) brings no run of repeats.
        reminder.Next = TruncToMinute(ANowMinute + interval + OneMinute / 2);
    }
    // Reminders whose count is used up are removed.
    std::erase_if(FReminders, [](const TReminder& AReminder) { return AReminder.Left <= 0; });
    for (TPlanzeit* entry : played) {
        const TWiederholung& repeat = entry->Wiederholung();
        if (repeat.Aktiv())
            FReminders.push_back({entry, TruncToMinute(ANowMinute + repeat.Minuten * OneMinute + OneMinute / 2),
                                  repeat.Anzahl});
    }
}

void TScheduleRunner::DropStaleReminders()
{
    std::erase_if(FReminders, [this](const TReminder& AReminder) {
        // Keeps only reminders whose entry is still in the plan and still repeats.
        return FPlan->IndexOf(AReminder.Entry) < 0 || !AReminder.Entry->Wiederholung().Aktiv();
    });
}

TDateTime TScheduleRunner::NextReminderMinute() const
{
    TDateTime next = kNever;
    for (const TReminder& reminder : FReminders)
        next = std::min(next, reminder.Next);
    return next;
}

std::vector<const TPlanzeit*> TScheduleRunner::WaitingReminders() const
{
    std::vector<const TPlanzeit*> waiting;
    // Entries no longer in the plan are left out.
    for (const TReminder& reminder : FReminders)
        if (FPlan->IndexOf(reminder.Entry) >= 0)
            waiting.push_back(reminder.Entry);
    return waiting;
}

QString TScheduleRunner::ConfirmReminders(bool* ASpoken)
{
    QStringList ended;
    for (const TPlanzeit* entry : WaitingReminders()) {
        // The spoken text of an entry's announcement if it has one, otherwise its file name.
        const QString what = entry->Ansage().isEmpty() ? entry->FilenameString() : AnsageSprechtext(entry->Ansage());
        ended << UhrzeitText(entry->Zeit()) + QLatin1Char(' ') + what;
    }
    // Every reminder goes, including any whose entry has left the plan.
    FReminders.clear();
    Arm(false);
    QString text;
    if (ended.isEmpty())
        text = tr("Keine Erinnerung wartet.");
    else
        text = (ended.size() == 1 ? tr("Erinnerung erledigt: %1") : tr("Erinnerungen erledigt: %1"))
                   .arg(ended.join(QStringLiteral(", ")));
    const bool spoken = FAnsagen->SayNow(text);
    // ASpoken may be null when the caller does not ask whether it was said.
    if (ASpoken)
        *ASpoken = spoken;
    return text;
}
