#include "mainwindow/Haupt.h"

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
    const bool visible = isVisible();
    TimerStatusBarNurZeit->setInterval(visible ? 250 : 500);
    if (visible)
        UpdateStatusBar(true);
    else if (Cti) {
        // The hint shows whole seconds: every other tick has nothing new to hand to the tray.
        const QString hint = TrayHintText(MainWindowCaption, Clock::Now());
        if (Cti->toolTip() != hint)
            Cti->setToolTip(hint);
    }
    if (!IsClosing && !StandBy)
        TimerStatusBarNurZeit->start();
}

