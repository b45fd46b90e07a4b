#pragma once

#include "common/DateTime.h"
#include "schedule/AnsageFolge.h"
#include "schedule/ChimeSettings.h"
#include "schedule/Kurzzeitwecker.h"
#include "schedule/PlanTick.h"
#include "schedule/SoundModus.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TPlan;
class TPlayer;
class TPlanzeit;
class TWallClockAlarm;
class TZoneWatcher;
class TsSPlan;

// The running schedule and everything it runs on: the plan, the chime clock, the texts waiting to
// be spoken, the chime's settings (mode, quiet hours, spoken time, standard sound, volume) and the
// alarm that wakes it. It sleeps until something is due: the next active entry's minute or the next
// chime, armed anew after each tick and after every change; a set wall clock or another time zone
// wakes it at once.
// Countdown timers are due things too: the alarm sleeps until the next one ends.
// Suspend, resume and stop come from the system and the close. Without widgets: the window shows
// what it reports and changes the schedule through its commands.
class TScheduleRunner final : public QObject {
    Q_OBJECT

public:
    // ASay speaks the program's texts (the time, the entries' texts); whether any speech took one.
    explicit TScheduleRunner(TAnsageFolge::TSay ASay, QObject* AParent = nullptr);
    ~TScheduleRunner() override;

    TPlan& Plan() { return *FPlan; }
    const TPlan& Plan() const { return *FPlan; }
    // Null until SetUpSound.
    TsSPlan* SsPlan() const { return FSsPlan.get(); }
    TAnsageFolge& Ansagen() { return *FAnsagen; }

    // Sets the chime clock up on ADevice, the standard output device, which every entry plays on
    // from now on. Needed before the schedule runs.
    void SetUpSound(std::uint32_t ADevice);

    // The chime's settings. Each change is kept, reported by SettingsChanged and takes effect at
    // once; the settings file takes them with the next save.
    const TChimeSettings& Chime() const { return FChime; }
    void SetChime(const TChimeSettings& AChime);
    void SetRuhezeit(const TRuhezeit& ARuhezeit);
    void SetZeitansage(TZeitansage AZeitansage);
    TSoundModus Modus() const;
    void SetModus(TSoundModus AModus);
    const QString& StandardSoundFilename() const;
    void SetStandardSoundFilename(const QString& AFilename);
    int Volume() const;
    void SetVolume(int AVolume);
    // Whether the quiet hours hold now.
    bool IsQuiet() const;

    // Changes of the schedule; each arms the alarm anew.
    // Adds the entry in time order; answers its row.
    int Add(std::unique_ptr<TPlanzeit> AEntry);
    // Puts AValue's values into the entry at ARow; answers its new row, -1 for no such row.
    int Replace(int ARow, const TPlanzeit& AValue);
    void Remove(int ARow);
    void SetChecked(int ARow, bool AChecked);
    void SetAllChecked(bool AChecked);
    // After any other change of the plan (a load): looks anew at what is due.
    void PlanChanged();

    // Starts the schedule once its sound is set up; does nothing after Stop or while suspended.
    void Start();
    // The machine goes to sleep: nothing sounds until Resume, which looks at once at what is due.
    void Suspend();
    void Resume();
    // For good (the close, the end of the session): nothing sounds any more.
    void Stop();
    bool Suspended() const { return FSuspended; }
    bool Stopped() const { return FStopped; }
    // Whether it waits for something due: an armed alarm or a tick about to run.
    bool Waiting() const;
    // The moment the alarm is armed for, as the clock reads; infinity when none.
    TDateTime ArmedFor() const { return FArmedFor; }

    // What the alarm runs at the due moment: the chime and the entries due now, then the alarm
    // armed for the next thing due. Tests set the clock and call it.
    TPlanTickResult Tick();
    // Compares the wall clock with the real time passed since the alarm was armed, and looks anew
    // at what is due when the clock was set meanwhile or the moment has passed. Cheap: the window
    // calls it with its clock's tick while it is shown. Hidden, the alarm tells of a set clock and
    // the zone watcher of another time zone.
    void NoticeClock();

    // Says the time now; whether speech took it.
    bool SayTimeNow();

    // Countdown timers. At its end a timer's sound plays at the program's volume and "Tee ist
    // abgelaufen" is said after it; one found ended later than it should (the machine slept, the
    // program was not running) is told with its end time, once, and gone. Every change is reported
    // by TimersChanged, so that the settings file keeps what runs.
    struct TTimerAnswer {
        bool Done = false;
        QString Text; // German: the confirmation, or why nothing was done
    };
    // Starts a timer of ASeconds (1 s to 99:59:59) named AName (may be empty) with the sound
    // AFilename (bare name; empty: the standard sound).
    TTimerAnswer StartTimer(qint64 ASeconds, const QString& AName, const QString& AFilename);
    // Pauses the timer AId, or lets a paused one run on.
    TTimerAnswer ToggleTimerPause(int AId);
    // Ends the timer AId without its sound.
    TTimerAnswer EndTimer(int AId);
    // The timers in the order they were started.
    const std::vector<TKurzzeitwecker>& Timers() const { return FTimers; }
    // What the list's row of timer AId says, read from the clock now; empty for no such timer.
    QString TimerRowText(int AId) const;
    // All timers in one text, as the key that speaks them says it ("Tee: noch 3 Minuten 20
    // Sekunden. Ei: noch 40 Sekunden"), or that none runs.
    QString TimersText() const;
    // The timers as the settings file keeps them, and back: a timer whose end has passed is
    // told at the next tick.
    std::vector<TKurzzeitweckerRecord> TimerRecords() const;
    void LoadTimers(const std::vector<TKurzzeitweckerRecord>& ARecords);
    // Reminders that repeat until confirmed: an entry with a repeat that has sounded waits here,
    // sounding again at each interval until confirmed, its count is reached, it is removed or
    // switched off, or the program ends (nothing of it is stored).
    // The entries waiting, in the order they first sounded.
    std::vector<const TPlanzeit*> WaitingReminders() const;
    // Ends every waiting reminder (a sound playing now plays to its end) and says which it ended, through the route the
    // spoken time takes: "Erinnerung erledigt: 08:00 Tabletten", or that none waits. Answers the
    // text said.
    // ASpoken, when given, tells whether speech took it.
    QString ConfirmReminders(bool* ASpoken = nullptr);

signals:
    // A tick ran; AResult says what played. A one-off entry that became done is in the settings
    // file only once saved: the window saves at once.
    void Ticked(const TPlanTickResult& AResult);
    // A setting changed (mode, quiet hours, spoken time, standard sound, volume): the status bar
    // and the menus' marks show it.
    void SettingsChanged();
    // A timer started, paused, ran on, ended or was told: the list shows it, the file keeps it.
    void TimersChanged();

private:
    bool Running() const;
    // Arms the alarm for the next thing due; AAfterTick: the current minute has been examined.
    void Arm(bool AAfterTick);
    void TickSoon();
    // Tells and removes every running timer whose end has come; whether any did.
    bool RingTimers();
    // Milliseconds to the next running timer's end (0 or less: due); none when none runs.
    std::optional<qint64> NextTimerMsecs() const;
    TKurzzeitwecker* FindTimer(int AId);
    // A player for a timer's sound: one that is silent, or a new one.
    TPlayer& TimerPlayer();
    // The waiting reminders due by ANowMinute sound again; then those of AResult's entries that
    // repeat begin to wait.
    void SoundReminders(TDateTime ANowMinute, TPlanTickResult& AResult);
    // Forgets the reminders of entries the plan no longer holds or that no longer repeat.
    void DropStaleReminders();
    // The earliest minute a waiting reminder sounds again; infinity when none waits.
    TDateTime NextReminderMinute() const;

    struct TReminder {
        TPlanzeit* Entry;
        TDateTime Next;    // the minute it sounds again
        int Left;          // how often it may still sound
    };
    std::vector<TReminder> FReminders;

    std::unique_ptr<TPlan> FPlan;
    std::unique_ptr<TsSPlan> FSsPlan;
    std::unique_ptr<TAnsageFolge> FAnsagen;
    TChimeSettings FChime;
    TWallClockAlarm* FAlarm = nullptr;
    TZoneWatcher* FZone = nullptr;
    QTimer FSoon;
    bool FStarted = false;
    bool FSuspended = false;
    bool FStopped = false;
    TDateTime FArmedFor;
    // The clock's reading and the real time when the alarm was armed, to tell a set clock.
    TDateTime FArmedAt = 0.0;
    qint64 FArmedAtSinceBoot = 0;
    std::vector<TKurzzeitwecker> FTimers;
    int FNextTimerId = 1;
    // Kept for the life of the runner: the texts said after their sounds ask them.
    std::vector<std::unique_ptr<TPlayer>> FTimerPlayers;
};
