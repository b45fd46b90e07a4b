// The icon's hint, which says the time while the window is hidden: no timer keeps it going, so that
// the hidden program sleeps until something is due.
#include "mainwindow/Haupt.h"

#include "common/Clock.h"
#include "mainwindow/StatusTexts.h"

#include <QSystemTrayIcon>

void TForm1_SP::RefreshTrayHint()
{
    if (!Cti || isVisible() || IsClosing)
        return;
    const QString hint = TrayHintText(MainWindowCaption, Clock::Now());
    // A new hint goes out to the notification area: only when its second has changed.
    if (Cti->toolTip() != hint)
        Cti->setToolTip(hint);
}
