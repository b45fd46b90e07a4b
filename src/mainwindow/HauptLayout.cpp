/*
 * Lays out the main window by hand and centres it on its screen. SchriftartZuweisen gives the
 * window the look's main font and the heading a bold, underlined font two points larger, then
 * calls SchalterEinrichten. SchalterEinrichten reads the client area's size and places the
 * heading, the schedule list, the optional timer section, a column of three buttons on the right
 * and the status bar at the bottom. PlaceStatusPanels measures each status panel's text and lets
 * ArrangeStatusPanels share the bar's width among the panels.
 */
#include "mainwindow/Haupt.h"

#include "dialogs/ProgramLook.h"
#include "dialogs/WindowSetup.h"
#include "mainwindow/ScheduleList.h"
#include "mainwindow/StatusBarLayout.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/TimerList.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>

void TForm1_SP::SchriftartZuweisen()
{
    LblZeitplan->adjustSize();
    AssignWindowFont(this, FLook.MainFont, FLook.BackColor);
    QFont heading = FLook.MainFont.Font;
    heading.setBold(true);
    heading.setUnderline(true);
    heading.setPointSize(FLook.MainFont.Font.pointSize() + 2);
    LblZeitplan->setFont(heading);
    // The label takes the height of its text once; the layout sets its width.
    LblZeitplan->adjustSize();
    SchalterEinrichten();
}

void TForm1_SP::SchalterEinrichten()
{
    // A call made while a layout pass is running returns at once, so the geometry changes made
    // below cannot start a nested pass.
    if (FInLayout)
        return;
    FInLayout = true;
    // The client area's size must be current before it is divided up.
    if (layout())
        layout()->activate();
    const int clientWidth = FClient->width();
    const int clientHeight = FClient->height();

    const QList<QRect> panels = PlaceStatusPanels(clientWidth);
    const int statusHeight = StatusBarHeight(panels, MeasureControlHeight(StatusBar1->font(), StatusBar1));
    SizeButtons({BtnNeu, BtnMinimieren, BtnBeenden});

    const int left = 10;
    // The heading, and with it both lists, leaves room for the button column and three margins:
    // with a client width of 600 and buttons 100 wide, the width is 600 - 100 - 30 = 470.
    LblZeitplan->setGeometry(left, 10, clientWidth - BtnNeu->width() - 3 * left, LblZeitplan->height());

    const int statusTop = clientHeight - statusHeight;
    const int listTop = LblZeitplan->y() + LblZeitplan->height() + 5;
    // The timer section takes its height out of the room between the list top and the status bar.
    // Zero leaves it unplaced and gives the list all the room. For example, 350 of room with
    // timers 120 high leaves the list 230.
    const int timersHeight = KurzzeitweckerHoehe(statusTop - listTop - 10);
    LvZeitplan->setGeometry(left, listTop, LblZeitplan->width(), statusTop - listTop - 10 - timersHeight);
    if (timersHeight > 0) {
        const int labelTop = LvZeitplan->y() + LvZeitplan->height() + 10;
        LblKurzzeitwecker->setGeometry(left, labelTop, LvZeitplan->width(), LblKurzzeitwecker->sizeHint().height());
        const int timersTop = labelTop + LblKurzzeitwecker->height() + 5;
        LvKurzzeitwecker->setGeometry(left, timersTop, LvZeitplan->width(), statusTop - 10 - timersTop);
    }
    // Time with its check box, sound, days and spoken text; the text takes the rest.
    LvZeitplan->SetColumnShares({20, 30, 20});

    BtnNeu->move(LvZeitplan->x() + LvZeitplan->width() + 10, LvZeitplan->y() + BtnNeu->height());
    BtnBeenden->move(BtnNeu->x(), LvZeitplan->y() + LvZeitplan->height() - 2 * BtnBeenden->height());
    // Free room between the first and last buttons, less the middle button's height; the middle
    // button sits at half of it, so it is centred between the other two.
    const int gap = BtnBeenden->y() - BtnNeu->y() - BtnNeu->height() - BtnMinimieren->height();
    BtnMinimieren->move(BtnNeu->x(), BtnNeu->y() + BtnNeu->height() + gap / 2);

    StatusBar1->setGeometry(0, statusTop, clientWidth, statusHeight);
    // Both counts bound the loop, so a panel without a rectangle keeps its old geometry.
    for (int i = 0; i < StatusPanels.size() && i < panels.size(); ++i)
        StatusPanels[i]->setGeometry(panels[i]);
    FInLayout = false;
}

QList<QRect> TForm1_SP::PlaceStatusPanels(int ABarWidth) const
{
    const QFontMetrics metrics(StatusBar1->font());
    // Room for the panel's frame and a little air on either side of its text.
    const auto chrome = [](const QLabel* APanel) { return 2 * APanel->frameWidth() + 2 * Leer; };
    QList<TStatusPanelNeed> needs;
    for (const QLabel* panel : StatusPanels)
        needs.append(TStatusPanelNeed{metrics.horizontalAdvance(panel->text()) + chrome(panel)});
    // At least 1, so the line count below never divides by zero.
    const int textHeight = std::max(1, metrics.height());
    return ArrangeStatusPanels(needs, ABarWidth, MeasureControlHeight(StatusBar1->font(), StatusBar1), textHeight,
                                 [&](int APanel, int AWidth) {
                                     const QLabel* panel = StatusPanels[APanel];
                                     const QRect bound = metrics.boundingRect(
                                         QRect(0, 0, std::max(1, AWidth - chrome(panel)), 1 << 20),
                                         TStatusPanel::WrapFlags, panel->text());
                                     return (bound.height() + textHeight - 1) / textHeight;
                                 });
}

void TForm1_SP::FensterEinrichten()
{
    // Before the window has a screen of its own, the primary screen is used; with no screen at all
    // the window stays where it is.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    if (isMaximized()) {
        move(work.topLeft());
        return;
    }
    // The frame size includes the title bar, so the whole window is centred: an 800x600 frame in a
    // 1920x1040 area at the origin goes to 560,220.
    const QSize outer = frameGeometry().size();
    move(work.left() + (work.width() - outer.width()) / 2, work.top() + (work.height() - outer.height()) / 2);
}
