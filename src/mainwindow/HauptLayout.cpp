#include "mainwindow/Haupt.h"

#include "dialogs/ProgramLook.h"
#include "dialogs/WindowSetup.h"
#include "mainwindow/ScheduleList.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

void TForm1_SP::SchriftartZuweisen()
{
    LblZeitplan->adjustSize();
    AssignWindowFont(this, MainFont, BackColor);
    QFont heading = MainFont.Font;
    heading.setBold(true);
    heading.setUnderline(true);
    heading.setPointSize(MainFont.Font.pointSize() + 2);
    LblZeitplan->setFont(heading);
    // The label takes the height of its text once; the layout sets its width.
    LblZeitplan->adjustSize();
    SchalterEinrichten();
}

void TForm1_SP::SchalterEinrichten()
{
    if (FInLayout)
        return;
    FInLayout = true;
    // The client area's size must be current before it is divided up.
    if (layout())
        layout()->activate();
    const int clientWidth = FClient->width();
    const int clientHeight = FClient->height();

    const int statusHeight = MeasureControlHeight(StatusBar1->font(), StatusBar1);
    SizeButtons({BtnNeu, BtnMinimieren, BtnBeenden});

    const int left = 10;
    LblZeitplan->setGeometry(left, 10, clientWidth - BtnNeu->width() - 3 * left, LblZeitplan->height());

    const int statusTop = clientHeight - statusHeight;
    const int listTop = LblZeitplan->y() + LblZeitplan->height() + 5;
    LvZeitplan->setGeometry(left, listTop, LblZeitplan->width(), statusTop - listTop - 10);
    // Time with its check box, sound, days and spoken text; the text takes the rest.
    const int listWidth = LvZeitplan->width();
    const int columns[] = {listWidth * 20 / 100, listWidth * 30 / 100, listWidth * 20 / 100};
    int used = 0;
    for (int i = 0; i < 3; ++i) {
        LvZeitplan->header()->resizeSection(i, columns[i]);
        used += columns[i];
    }
    LvZeitplan->header()->resizeSection(3, listWidth - used);

    BtnNeu->move(LvZeitplan->x() + LvZeitplan->width() + 10, LvZeitplan->y() + BtnNeu->height());
    BtnBeenden->move(BtnNeu->x(), LvZeitplan->y() + LvZeitplan->height() - 2 * BtnBeenden->height());
    const int gap = BtnBeenden->y() - BtnNeu->y() - BtnNeu->height() - BtnMinimieren->height();
    BtnMinimieren->move(BtnNeu->x(), BtnNeu->y() + BtnNeu->height() + gap / 2);

    StatusBar1->setGeometry(0, statusTop, clientWidth, statusHeight);
    const int panelWidth = clientWidth * 25 / 100;
    for (int i = 0; i < StatusPanels.size(); ++i) {
        const int width = i < 3 ? panelWidth : clientWidth - 3 * panelWidth;
        StatusPanels[i]->setGeometry(i * panelWidth, 0, width, statusHeight);
    }
    FInLayout = false;
}

void TForm1_SP::FensterEinrichten()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    if (isMaximized()) {
        move(work.topLeft());
        return;
    }
    const QSize outer = frameGeometry().size();
    move(work.left() + (work.width() - outer.width()) / 2, work.top() + (work.height() - outer.height()) / 2);
}
