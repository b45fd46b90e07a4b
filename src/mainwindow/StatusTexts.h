#pragma once

#include "common/DateTime.h"
#include "schedule/SoundModus.h"

#include <QString>

// The window's caption, which also names the single-instance lock and is what a second start looks
// for.
inline const QString MainWindowCaption = QStringLiteral("Tickora V1.01");

// The texts of the status bar's panels and of the icon's hint.
QString ClockPanelText(TDateTime ANow);                   // "Zeit: 14:05:09"
// The clock panel while changes wait for a save that works: the warning first, so that a narrow
// panel cuts the time, not the warning.
QString UnsavedClockPanelText(TDateTime ANow);            // "Nicht gespeichert! Zeit: 14:05:09"
// While the chime's quiet hours hold: "Ruhezeit, Signal: 60 Min.".
QString SignalPanelText(TSoundModus AModus, bool AQuiet = false); // "Signal: 60 Min."
QString StandardSoundPanelText(const QString& AFilename); // "Standardsound: Kuckucksuhr"
QString VolumePanelText(int AVolume);                     // "Lautstärke: 50%"
QString TrayHintText(const QString& ACaption, TDateTime ANow); // "Tickora V1.01 - (Zeit: 14:05:09)"
// Milliseconds from ANow until the clock texts show the next second, and a few more: a timer that
// fires then finds the new second even when the wall clock runs a little slow against it.
int MsecsToNextClockSecond(TDateTime ANow);
