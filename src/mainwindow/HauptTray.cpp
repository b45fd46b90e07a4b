#include "mainwindow/Haupt.h"

#include "mainwindow/StatusTexts.h"
#include "mainwindow/Tags.h"
#include "schedule/ScheduleRunner.h"
#include "schedule/ProgramValues.h"
#include "system/ForegroundWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWindow>

#include <cstdint>
#include <functional>

namespace {

std::uintptr_t WindowHandle(QWidget* AWidget)
{
    return reinterpret_cast<std::uintptr_t>(AWidget->windowHandle());
}

// Fills AMenu with one radio item a text, tagged from AFirstTag on and named after the menu and the
// tag; a click hands the item to AOnClick, for as long as AReceiver lives.
void AddTrayChoices(QObject* AReceiver, QMenu* AMenu, const QStringList& ATexts, int AFirstTag,
                    const std::function<void(QAction*)>& AOnClick)
{
    auto* group = new QActionGroup(AMenu);
    for (int i = 0; i < ATexts.size(); ++i) {
        const int tag = AFirstTag + i;
        QAction* item = AMenu->addAction(ATexts[i]);
        item->setObjectName(QStringLiteral("%1_%2").arg(AMenu->objectName()).arg(tag));
        SetTag(item, tag);
        item->setCheckable(true);
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, AReceiver, [AOnClick, item] { AOnClick(item); });
    }
}

} // namespace

bool TForm1_SP::NotificationAreaAvailable() const
{
    return FUseNotificationArea && QSystemTrayIcon::isSystemTrayAvailable();
}

void TForm1_SP::FensterMinimierenWiederherstellen(bool MiniS)
{
    if (MiniS) {
        if (!NotificationAreaAvailable()) {
            // Nowhere to hide into: the window waits on the taskbar instead, never out of reach.
            showMinimized();
            return;
        }
        Cti->setToolTip(MainWindowCaption);
        Cti->show();
        hide();
        return;
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    Cti->hide();
    PostBringProgramToFront();
}

void TForm1_SP::CtiClick()
{
    FensterMinimierenWiederherstellen(false);
}

void TForm1_SP::PostBringProgramToFront()
{
    QMetaObject::invokeMethod(this, &TForm1_SP::BringProgramToFront, Qt::QueuedConnection);
}

void TForm1_SP::BringProgramToFront()
{
    if (IsClosing)
        return;
    // Hidden in the notification area, or not shown at all yet: restore first; the restore asks
    // for a second pass that raises the window.
    if ((Cti && Cti->isVisible()) || !isVisible()) {
        FensterMinimierenWiederherstellen(false);
        return;
    }
    ForceForegroundWindow(WindowHandle(this));
    RaiseVisibleForms(this);
}

void TForm1_SP::RaiseVisibleForms(QWidget* AOwner)
{
    // Windows owned by AOwner, in the order they were made; their own windows follow each.
    for (QObject* child : AOwner->children()) {
        auto* form = qobject_cast<QWidget*>(child);
        if (!form || !form->isWindow() || !form->isVisible() || qobject_cast<QMenu*>(form))
            continue;
        ForceForegroundWindow(WindowHandle(form));
        RaiseVisibleForms(form);
    }
}

void TForm1_SP::FillTrayMenus()
{
    // Filled once, when the icon is made: desktops that show the icon through StatusNotifierItem
    // export the menu over D-Bus as it stands and never tell a submenu that it is about to show.
    QStringList modes;
    for (QAction* item : {MM_E_NurPlan, MM_E_60Minuten, MM_E_30Minuten, MM_E_15Minuten})
        modes.append(item->text());
    AddTrayChoices(this, PM_Cti_Signalmodus, modes, 0, [this](QAction* AItem) { MM_E_MinutenClicks(AItem); });

    QStringList spoken;
    for (QAction* item : {MM_E_ZeitansageAus, MM_E_ZeitansageStatt, MM_E_ZeitansageNach})
        spoken.append(item->text());
    AddTrayChoices(this, PM_Cti_Zeitansage, spoken, 0, [this](QAction* AItem) { MM_E_ZeitansageClicks(AItem); });

    QStringList volumes;
    for (int i = 1; i <= 10; ++i)
        volumes.append(QStringLiteral("%1%").arg(i * 10));
    AddTrayChoices(this, PM_Cti_Volume, volumes, 1, [this](QAction* AItem) { PM_Cti_VolumeClicks(AItem); });
}

void TForm1_SP::PM_CtiPopup()
{
    RefreshAutostartMarks();
    const int modus = static_cast<int>(FRunner->Modus());
    for (QAction* item : PM_Cti_Signalmodus->actions())
        item->setChecked(TagOf(item) == modus);
    // Item i stands for the volumes from (i - 1) * 10 + 1 to i * 10.
    const int chosen = (FRunner->Volume() - 1) / 10 + 1;
    for (QAction* item : PM_Cti_Volume->actions())
        item->setChecked(TagOf(item) == chosen);
    RefreshZeitansageMarks();
}

void TForm1_SP::PM_Cti_VolumeClicks(QObject* ASender)
{
    FRunner->SetVolume(TagOf(ASender) * 10);
    SaveSettings();
}
