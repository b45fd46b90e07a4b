#include "mainwindow/Haupt.h"

#include "mainwindow/TimerList.h"

#include "common/Clock.h"
#include "mainwindow/StatusTexts.h"
#include "schedule/ScheduleRunner.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// A panel is rewritten only when its text changes: every rewrite is announced to a screen reader.
// Answers whether the new text needs another width than the old one.
bool SetPanelText(QLabel* APanel, const QString& AText)
{
    if (!APanel || APanel->text() == AText)
        return false;
    const QFontMetrics metrics(APanel->font());
    const bool otherWidth = metrics.horizontalAdvance(APanel->text()) != metrics.horizontalAdvance(AText);
    APanel->setText(AText);
    return otherWidth;
}

} // namespace

void TForm1_SP::UpdateStatusBar(bool NurZeit)
{
    // Mode and volume are marked in the icon's menu as well.
    if (!NurZeit && PM_Cti)
        PM_CtiPopup();
    if (StatusPanels.size() < 4)
        return;
    bool otherWidth = false;
    if (NurZeit) {
        const TDateTime now = Clock::Now();
        otherWidth |= SetPanelText(StatusPanels[0], FSaveFailing ? UnsavedClockPanelText(now) : ClockPanelText(now));
        // Quiet hours begin and end with the clock, not with a command.
        otherWidth |=
            SetPanelText(StatusPanels[1], SignalPanelText(FRunner->Modus(), FRunner->Chime().Ruhezeit.IstRuhig(now)));
    } else {
        otherWidth |= SetPanelText(StatusPanels[1], SignalPanelText(FRunner->Modus(), FRunner->IsQuiet()));
        otherWidth |= SetPanelText(StatusPanels[2], StandardSoundPanelText(FRunner->StandardSoundFilename()));
        otherWidth |= SetPanelText(StatusPanels[3], VolumePanelText(FRunner->Volume()));
    }
    // The panels share the width by what they hold.
    if (otherWidth && !IsClosing)
        SchalterEinrichten();
}

void TForm1_SP::TimerStatusBarNurZeitTimer()
{
    TimerStatusBarNurZeit->stop();
    // The clock ticks only where it is seen; hidden or minimised, the program sleeps until something
    // is due, and showing the window again starts the clock.
    if (!isVisible() || isMinimized()) {
        RefreshTrayHint();
        return;
    }
    const TDateTime now = Clock::Now();
    UpdateStatusBar(true);
    // The timers' time left is read as their rows are drawn: drawn again with the clock.
    if (LvKurzzeitwecker && LvKurzzeitwecker->isVisible())
        LvKurzzeitwecker->viewport()->update();
    if (!IsClosing && !StandBy) {
        // Once a second, as the second changes; a coarse timer could come a little early and show the
        // old second for another second.
        TimerStatusBarNurZeit->setTimerType(Qt::PreciseTimer);
        TimerStatusBarNurZeit->setInterval(MsecsToNextClockSecond(now));
        TimerStatusBarNurZeit->start();
    }
}

