#include "mainwindow/Haupt.h"

#include "common/MessageBoxes.h"
#include "mainwindow/ProgramIcon.h"
#include "mainwindow/ScheduleList.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/StatusTexts.h"
#include "mainwindow/Tags.h"
#include "schedule/MainSettings.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"
#include "schedule/ScheduleRunner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>

#include <algorithm>
#include <utility>

TForm1_SP::TForm1_SP(TSprachausgabe& ASprachausgabe, TScheduleRunner& ARunner, const TMainWindowOptions& AOptions)
    : FSprachausgabe(&ASprachausgabe)
    , FRunner(&ARunner)
    , FHiddenStart(AOptions.HiddenStart)
    , FUseNotificationArea(AOptions.UseNotificationArea)
{
    IsClosing = false;
    IsRunning = false;
    AutoClose = true;
    SizeWindow();
    StandBy = false;
    IsItemChecked = true;

    CreateControls();
    CreateMenus();
    CaptionZuweisen();
    if (windowIcon().isNull())
        setWindowIcon(ProgramIcon());
    CreateTrayIcon();

    TimerStatusBarNurZeit = new QTimer(this);
    TimerStatusBarNurZeit->setInterval(300);
    connect(TimerStatusBarNurZeit, &QTimer::timeout, this, &TForm1_SP::TimerStatusBarNurZeitTimer);
    // The runner sleeps until something is due; the clock's tick tells it of a clock set where
    // nobody announces it.
    connect(TimerStatusBarNurZeit, &QTimer::timeout, FRunner, &TScheduleRunner::NoticeClock);
    connect(FRunner, &TScheduleRunner::Ticked, this, &TForm1_SP::RunnerTicked);
    connect(FRunner, &TScheduleRunner::SettingsChanged, this, [this] {
        if (IsClosing)
            return;
        // The window's first showing fills the status bar; until then only the icon's menu shows.
        if (IsRunning)
            UpdateStatusBar(false);
        else if (PM_Cti)
            PM_CtiPopup();
    });

    // Watches the end of every modal dialog (it refreshes the status bar), the client area's size
    // and clicks on the heading.
    qApp->installEventFilter(this);

    if (!AppDataFolder.isEmpty())
        QDir().mkpath(AppDataFolder);
}

TForm1_SP::~TForm1_SP()
{
    qApp->removeEventFilter(this);
    IsClosing = true;
    StopTimers();
    // A run that never saved leaves no empty folder behind; a folder with the file stays.
    if (!AppDataFolder.isEmpty())
        QDir().rmdir(AppDataFolder);
}

void TForm1_SP::SizeWindow()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1200, 900);
    const int minWidth = std::min(1000, work.width());
    const int minHeight = std::min(700, work.height());
    setMinimumSize(minWidth, minHeight);
    resize(std::max(std::min(1200, work.width()), minWidth), std::max(std::min(900, work.height()), minHeight));
}

void TForm1_SP::CreateControls()
{
    FClient = new QWidget(this);
    FClient->setObjectName(QStringLiteral("Client"));
    // The controls are made in the program font from the start, so that applying it to them later
    // (the set-up rule) changes nothing that has to be measured and laid out again.
    FClient->setFont(FLook.MainFont.Font);
    setCentralWidget(FClient);

    // Created in tab order; the label and the status bar take no focus.
    LvZeitplan = new TScheduleList(FClient);
    LvZeitplan->setObjectName(QStringLiteral("LvZeitplan"));
    connect(LvZeitplan, &TScheduleList::ItemChecked, this, &TForm1_SP::LvZeitplanItemChecked);
    connect(LvZeitplan, &TScheduleList::Entered, this, &TForm1_SP::LvZeitplanEnter);
    // Next in tab order after the schedule.
    CreateTimerList();

    const auto makeButton = [this](const char* AName, int ATag) {
        auto* button = new QPushButton(FClient);
        button->setObjectName(QLatin1String(AName));
        SetTag(button, ATag);
        // Enter presses the focused button, as on the platform the program comes from.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, button] { ButtonClicks(button); });
        return button;
    };
    BtnNeu = makeButton("BtnNeu", 1);
    BtnMinimieren = makeButton("BtnMinimieren", 2);
    BtnBeenden = makeButton("BtnBeenden", 3);

    LblZeitplan = new QLabel(FClient);
    LblZeitplan->setObjectName(QStringLiteral("LblZeitplan"));
    LblZeitplan->setAlignment(Qt::AlignCenter);
    LblZeitplan->setAutoFillBackground(true);
    LblZeitplan->setBuddy(LvZeitplan);

    StatusBar1 = new QStatusBar(FClient);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
}

void TForm1_SP::CaptionZuweisen()
{
    // Only the window's own title: a display name set for the program would be added to the
    // title of every dialog, and a screen reader would speak it each time.
    setWindowTitle(MainWindowCaption);
    LblZeitplan->setText(tr("&ZEITPLAN"));
    LvZeitplan->setHeaderLabels({tr("Zeit"), tr("Sound"), tr("Tage"), tr("Ansage")});
    BtnNeu->setText(tr("&Neu"));
    BtnMinimieren->setText(tr("&Minimieren"));
    BtnBeenden->setText(tr("&Beenden"));

    qDeleteAll(StatusPanels);
    StatusPanels.clear();
    for (int i = 0; i < 4; ++i) {
        auto* panel = new TStatusPanel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels.append(panel);
    }
    // The clock changes every second: it must not tell every screen reader so each time.
    static_cast<TStatusPanel*>(StatusPanels[0])->SetQuiet();
}

void TForm1_SP::ShowAtStart()
{
    if (!FHiddenStart)
        show();
    else if (NotificationAreaAvailable())
        Cti->show();
    else
        // Without a notification area the window would be unreachable: it waits on the taskbar.
        showMinimized();
}

void TForm1_SP::StopTimers()
{
    FRunner->Stop();
    if (TimerStatusBarNurZeit)
        TimerStatusBarNurZeit->stop();
}


void TForm1_SP::moveEvent(QMoveEvent* AEvent)
{
    QMainWindow::moveEvent(AEvent);
    // The window manager frames a window after it is shown, which moves its inner part.
    ApplyPendingOuterSize();
}

void TForm1_SP::showEvent(QShowEvent* AEvent)
{
    QMainWindow::showEvent(AEvent);
    ApplyPendingOuterSize();
    // A window coming back from the taskbar is shown by the window system again; only the program's
    // own showing counts.
    if (!AEvent->spontaneous())
        FormShow();
}

void TForm1_SP::FormShow()
{
    if (!IsRunning) {
        SchriftartZuweisen();
        FensterEinrichten();
        IsRunning = true;
    }
    UpdateStatusBar(false);
    TimerStatusBarNurZeitTimer();
    LvZeitplan->setFocus();
    if (!FUntold.empty())
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && !IsClosing)
                ShowUntold();
        });
}

void TForm1_SP::closeEvent(QCloseEvent* AEvent)
{
    // The window system's close (close box, window menu, Alt+F4) is the user's.
    if (AEvent->spontaneous())
        AutoClose = false;
    if (!FormCloseQuery()) {
        AEvent->ignore();
        return;
    }
    AEvent->accept();
    FormClose();
}

bool TForm1_SP::FormCloseQuery()
{
    bool canClose = true;
    FAskingToClose = true;
    if (isVisible() && !AutoClose)
        canClose = ShowMessage(TMessageKind::mkQuestion, tr("Soll das Programm wirklich beendet werden?"))
            == TMessageAnswer::maYes;
    if (canClose && !AutoClose) {
        if (!SaveSettings(TSaveOccasion::soCloseQuestion) && isVisible())
            canClose = ShowMessage(TMessageKind::mkWarningQuestion,
                                   tr("Die Einstellungen konnten nicht gespeichert werden!\r"
                                      "Soll das Programm trotzdem geschlossen werden?"))
                == TMessageAnswer::maYes;
    }
    FAskingToClose = false;
    // Another program or the system closed meanwhile (and saved): the user's answer no longer counts.
    if (std::exchange(FCloseTakenOver, false))
        return true;
    // A refused close leaves the window as it was, so that the end of a log-on is not held up.
    if (!canClose && !AutoClose)
        AutoClose = true;
    return canClose;
}

void TForm1_SP::FormClose()
{
    IsClosing = true;
    StopTimers();
    RescueUnsavedState();
    if (Cti)
        Cti->hide();
    if (!FClosedSent) {
        FClosedSent = true;
        emit Closed();
    }
}

bool TForm1_SP::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    switch (AEvent->type()) {
    case QEvent::Hide:
        if (auto* widget = qobject_cast<QWidget*>(AWatched); widget && widget != this && widget->isWindow()
            && widget->isModal() && !IsClosing)
            UpdateStatusBar(false);
        break;
    case QEvent::Resize:
        if (AWatched == FClient && !IsClosing && isVisible() && !isMinimized())
            SchalterEinrichten();
        break;
    case QEvent::MouseButtonRelease:
        if (AWatched == LblZeitplan)
            LblZeitplanClick();
        break;
    case QEvent::ToolTip:
        // The pointer rests on the icon: its hint is about to show.
        if (AWatched == Cti)
            RefreshTrayHint();
        break;
    case QEvent::WindowStateChange:
        // Minimised or back: the clock stops or ticks again.
        if (AWatched == this && !IsClosing)
            TimerStatusBarNurZeitTimer();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(AWatched, AEvent);
}
