#pragma once

#include "audio/LxPlayer.h"
#include "common/DateTime.h"
#include "schedule/ScheduleSound.h"
#include "schedule/TageFeld.h"
#include "schedule/Wochentage.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

// One schedule entry: a time of day, a sound and an active mark, with a player of its own.
class TPlanzeit {
public:
    TPlanzeit();
    // A copy of APlanzeit's values with a player of its own.
    explicit TPlanzeit(const TPlanzeit& APlanzeit);
    TPlanzeit& operator=(const TPlanzeit&) = delete;
    ~TPlanzeit();

    // Copies Checked, Filename, Zeit, the weekdays, the one-off date, the repeat and the spoken text
    // as they are.
    void Assign(const TPlanzeit& APlanzeit);

    // How the entry's sound plays: its plan's standard sound, volume and device. The plan sets it
    // when it takes the entry in; an entry outside a plan has the defaults (no device).
    const TScheduleSound& Sound() const { return *FSound; }
    void SetSound(const TScheduleSound* ASound);

    bool Checked() const { return FChecked; }
    void SetChecked(bool AValue) { FChecked = AValue; }

    // Bare file name of the sound; empty means the standard sound.
    const QString& Filename() const { return FFilename; }
    // Keeps only the file-name part of AValue.
    void SetFilename(const QString& AValue);

    // The weekdays on which the entry sounds; every day unless chosen otherwise. No day at all
    // counts as every day. Setting them moves the next due moment on to a chosen day.
    TWochentage Wochentage() const { return FWochentage; }
    void SetWochentage(TWochentage AValue);

    // Once on a date instead of on weekdays. Setting a date moves the next moment to it (a past one
    // never sounds); setting none makes it the next occurrence on a chosen weekday from now.
    const TEinmalig& Einmalig() const { return FEinmalig; }
    void SetEinmalig(const TEinmalig& AValue);
    bool IstEinmalig() const { return FEinmalig.Aktiv(); }
    // A one-off entry that has sounded: it stays in the list, inactive, and never sounds again.
    bool Erledigt() const { return FEinmalig.Erledigt; }

    // Sounding again after its minute until confirmed; the schedule's owner keeps the repeats.
    const TWiederholung& Wiederholung() const { return FWiederholung; }
    void SetWiederholung(const TWiederholung& AValue) { FWiederholung = NormalizeWiederholung(AValue); }

    // Whether the entry may still sound: active, and not a one-off that has.
    bool KannKlingen() const { return FChecked && !FEinmalig.Erledigt; }
    // The minute the entry sounds in when it is next due: TruncToMinute of Zeit, except for a
    // one-off entry whose minute does not exist that day (the hour skipped when summer time
    // begins): then the first minute after the gap.
    TDateTime DueMinute() const { return FDueMinute; }

    // A short text spoken after the entry's sound at its minute; empty for none.
    const QString& Ansage() const { return FAnsage; }
    void SetAnsage(const QString& AValue) { FAnsage = AValue; }

    // The next due moment, date and time of day.
    TDateTime Zeit() const { return FZeit; }
    // Only AValue's time of day counts: Zeit becomes its next occurrence on a chosen weekday, the
    // current minute included.
    void SetZeit(TDateTime AValue);
    // The same for a current minute already read; the loader reads the clock once for all.
    void SetZeitAt(TDateTime AValue, TDateTime ANowMinute);

    QString ZeitString() const;
    static QString ZeitToString(TDateTime AValue);
    // What the schedule list shows: the sound's name without extension, or the standard
    // sound's followed by " (Standardsound)".
    QString FilenameString() const;
    // Full path of the sound that plays.
    QString PlayFilename() const;

    // Whether the entry is due in the current minute. A moment that has passed moves on to its
    // next occurrence on a chosen weekday. It moves backwards only when the clock has gone back so far that the moment
    // lies more than a day ahead: then it becomes the next occurrence from the new time, except the
    // very minute (date and time) in which the entry last played.
    bool IsPlayZeit();
    // The same test for a current minute already read (TruncToMinute of the clock); a tick
    // reads the clock once for all entries.
    bool IsPlayZeitAt(TDateTime ANowMinute);
    // After a timed play: the next moment is the next chosen day (tomorrow for a daily entry), and
    // the minute just played is remembered, with the moment on the clock nobody sets. A one-off
    // entry becomes done and inactive instead, and keeps its date.
    void IncDayFromZeit();
    // Whether the entry sounded at its present time of day less than a minute ago by ASinceBoot
    // (Clock::MsecsSinceBoot). A wall clock set back or forward by days within that minute brings
    // the same time of day round again on another date; the entry must not sound twice for it.
    bool SoundedWithinAMinute(qint64 ASinceBoot) const;
    // Stoppen true: (re)starts the sound from the beginning. Stoppen false toggles: a sound
    // still playing is stopped, otherwise it starts.
    void Play(bool Stoppen);

    TPlayer& Player();
    const TPlayer& Player() const;

private:
    void StoreZeit(TDateTime AValue);
    // AMoment, or the same time of day on the first chosen weekday after it.
    TDateTime NextChosenDay(TDateTime AMoment) const;

    bool FChecked = false;
    QString FFilename;
    TWochentage FWochentage = kAlleWochentage;
    QString FAnsage;
    TEinmalig FEinmalig;
    TWiederholung FWiederholung;
    TDateTime FZeit = 0.0;
    TDateTime FZeitMinute = 0.0; // TruncToMinute of FZeit, kept with it
    TDateTime FDueMinute = 0.0;  // see DueMinute
    TDateTime FPlayedMinute = -1.0; // the minute of the last timed play; none yet
    std::optional<qint64> FPlayedSinceBoot; // when it was, on the clock nobody sets
    // From this reading of the clock on, no moment earlier than FZeit can come (see IsPlayZeitAt);
    // infinity while not known.
    TDateTime FNoEarlierFrom = std::numeric_limits<TDateTime>::infinity();
    const TScheduleSound* FSound;
    // The player is set up on first use, on the device that is standard then: a long schedule
    // loads without setting up a player per entry, and without the sound output being asked.
    mutable std::unique_ptr<TPlayer> FPlayer;
};
