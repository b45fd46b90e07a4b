#pragma once

#include "common/DateTime.h"

#include <QString>
#include <QtGlobal>

#include <vector>

class TMemIniFile;

// A countdown timer ("Kurzzeitwecker"): a name, a sound and a duration. While it runs its end is a
// moment on the clock nobody sets (Clock::MsecsSinceBoot), so a wall clock set forward or back
// moves it neither way; paused, it keeps the time it had left.
struct TKurzzeitwecker {
    int Id = 0;              // unique within a run, for the window to name a row
    QString Name;            // may be empty
    QString Filename;        // bare file name of the sound; empty: the standard sound
    qint64 DurationMsecs = 0;
    bool Paused = false;
    qint64 LeftMsecs = 0;     // while paused
    qint64 EndSinceBoot = 0;  // while running

    // Time left at ASinceBoot, never below 0.
    qint64 LeftAt(qint64 ASinceBoot) const;
};

// The most timers that run at once, and the longest duration: enough for any kitchen or break,
// and a bound to what a command or a hand-edited file can ask for.
inline constexpr int kMaxKurzzeitwecker = 99;
inline constexpr qint64 kMaxKurzzeitweckerMsecs = (100LL * 3600 - 1) * 1000; // 99:59:59
// The longest name, in characters.
inline constexpr int kMaxKurzzeitweckerName = 100;
// A timer told later than this after its end (the machine slept, the program was not running)
// is told with its end time.
inline constexpr qint64 kKurzzeitweckerLateMsecs = 5000;

// A timer as the settings file keeps it: its end as a moment of UTC, so that a restart, another
// boot or a change of summer time finds it where it was.
struct TKurzzeitweckerRecord {
    QString Name;
    QString Filename;
    qint64 DurationMsecs = 0;
    bool Paused = false;
    qint64 LeftMsecs = 0;   // paused
    qint64 EndUtcMsecs = 0; // running: milliseconds since 1970 UTC
};

// The section [Kurzzeitwecker], one key per timer, written anew on each save:
//   Wecker1=2026-03-10T14:05:00.000+01:00 | 600 | Tee.wav | Tee
//   Wecker2=angehalten 200000 | 300 | | Ei
// first the end moment (ISO 8601 with the zone's offset) or "angehalten" with the milliseconds
// left, then the duration in seconds, the sound (empty: the standard sound) and the name (escaped
// as an entry's text). A file without the section holds no timer.
extern const QString kKurzzeitweckerSection;
void SaveKurzzeitwecker(TMemIniFile& AIni, const std::vector<TKurzzeitweckerRecord>& ARecords);
// Records that cannot be read are left out.
std::vector<TKurzzeitweckerRecord> LoadKurzzeitwecker(const TMemIniFile& AIni);

// The timers' texts in the program's language (German shown here).
namespace KurzzeitweckerText {

// "1 Stunde 5 Minuten 3 Sekunden"; whole seconds, a part started counted as a whole one, so the
// last second reads "1 Sekunde", not "0". "0 Sekunden" for nothing.
QString Dauer(qint64 AMsecs);
// The name, or "Kurzzeitwecker" for a timer without one.
QString Anzeigename(const QString& AName);
// "Tee ist abgelaufen" / "Der Kurzzeitwecker ist abgelaufen"; with AEnd given (told late),
// "Tee ist um 14:05 abgelaufen".
QString Abgelaufen(const QString& AName);
QString AbgelaufenUm(const QString& AName, TDateTime AEnd);
// What a row of the list says: "Tee, noch 3 Minuten 20 Sekunden, endet um 14:05" or
// "Tee, angehalten, noch 3 Minuten".
QString Zeile(const TKurzzeitwecker& ATimer, qint64 ASinceBoot, TDateTime ANow);
// "Tee: noch 3 Minuten 20 Sekunden" (", angehalten" for a paused one).
QString Kurz(const TKurzzeitwecker& ATimer, qint64 ASinceBoot);
// "hh:mm", with seconds when they are not zero ("14:05:30").
QString Uhrzeit(TDateTime AValue);

} // namespace KurzzeitweckerText

// A name as a timer takes it: one line, control characters as blanks, trimmed, at most
// kMaxKurzzeitweckerName characters.
QString KurzzeitweckerName(const QString& AName);
