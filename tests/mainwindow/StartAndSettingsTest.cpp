/*
 * Tests the main window's start-up, its settings file, layout, status clock, plan timer and
 * hidden-start argument through the MainWindowTest fixture. The fixture writes the settings file,
 * builds the window with Create or Start, counts saves and drives a settable clock. Each test
 * writes its settings before the window is built, because the window reads the file as it starts.
 * The tests then call timer slots and menu handlers directly and compare panel texts, fonts,
 * geometry and the saved file text. A scoped counter records the accessibility name changes Qt
 * reports, and the last test checks IsHiddenStart on argument lists alone, with no window.
 */
#include "MainWindowFixture.h"

#include "common/Clock.h"
#include "common/ProportionalStandIn.h"
#include "mainwindow/ProgramStart.h"
#include "mainwindow/ScheduleList.h"
#include "schedule/Plan.h"
#include "schedule/ScheduleRunner.h"
#include "schedule/ProgramValues.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

#include <qpa/qplatformwindow.h>

namespace {

using ScheduleTestSupport::At;

// CRLF settings with a volume and three plan items of the form "checked | time | sound". The
// second item is unchecked and names no sound, so the list shows it with the standard sound, and
// the plan reports it as unchecked.
const QByteArray kThreeEntries = "[Settings]\r\n"
                                 "PlayerVolume=50\r\n"
                                 "\r\n"
                                 "[Zeitplan]\r\n"
                                 "Item1=1 | 07:30 | Gong.wav\r\n"
                                 "Item2=0 | 08:00 | \r\n"
                                 "Item3=1 | 12:15 | Glocke.wav\r\n";

// Collects the panel texts in panel order, so that one comparison covers all four panels of the
// status bar.
QStringList PanelTexts(const TForm1_SP& AWindow)
{
    QStringList texts;
    for (const QLabel* panel : AWindow.StatusPanels)
        texts << panel->text();
    return texts;
}

// The time "07:00:20" comes from the fixture's clock, not from the real time. Saves->Take() yields
// the number of writes counted so far.
TEST_F(MainWindowTest, WithoutSettingsFileTheWindowStartsWithDefaultsAndLeavesNoFolderBehind)
{
    Start();
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Tickora V1.01"));
    EXPECT_EQ(Window->LvZeitplan->topLevelItemCount(), 0);
    EXPECT_EQ(PanelTexts(*Window), (QStringList{"Zeit: 07:00:20", "Signal: Nur Plan", "Standardsound: Kuckucksuhr",
                                                "Lautstärke: 50%"}));
    EXPECT_EQ(Window->Look().MainFont.Font.family(), QStringLiteral("Arial"));
    EXPECT_EQ(Window->Look().MainFont.Font.pointSize(), 12);
    EXPECT_EQ(Window->Look().BackColor, 0xFFFFFF);
    // Showing the window writes nothing.
    EXPECT_EQ(Saves->Take(), 0);
    Destroy();
    // Destroying the window must not create the app-data folder either.
    EXPECT_FALSE(QDir(AppDataFolder).exists());
}

// How the window system titles a window: Qt adds the program's display name to every title that
// does not end in it already.
struct TPlatformTitle : QPlatformWindow {
    // formatWindowTitle is a protected static of QPlatformWindow, so it is reached through this
    // subclass. The separator is the em dash Qt puts before the display name.
    static QString Of(const QString& ATitle) { return formatWindowTitle(ATitle, QStringLiteral(" \u2014 ")); }
};

// If Qt appended a display name, each result would end in " — name" and differ from its caption.
TEST_F(MainWindowTest, DialogsAndTheWindowAreTitledExactlyByTheirOwnCaptions)
{
    Start();
    for (const QString& title : {QStringLiteral("Tickora V1.01"), QStringLiteral("Neuen Zeitplan erstellen"),
                                 QStringLiteral("Lautstärke der Sounds")})
        EXPECT_EQ(TPlatformTitle::Of(title), title);
}

TEST_F(MainWindowTest, TheDefaultFontIsProportionalEvenWhereItsFamilyIsMissing)
{
    Start();
    // A family this machine lacks stands for a proportional font, never for a typewriter face.
    const QFontInfo programFont(Window->Look().MainFont.Font);
    EXPECT_FALSE(programFont.fixedPitch()) << programFont.family().toStdString();
    EXPECT_FALSE(QFontInfo(Window->BtnNeu->font()).fixedPitch());
    const QFont missing(QStringLiteral("Tickora Missing Face"));
    PreferProportionalStandIn(missing.family());
    EXPECT_FALSE(QFontInfo(missing).fixedPitch()) << QFontInfo(missing).family().toStdString();
    // An installed monospace family is the user's choice and stays as it is.
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family)) {
            // Only the first public monospace family found is checked. The call must add no
            // substitutes, and the family must still resolve to itself. On a machine without such
            // a family, this part checks nothing.
            PreferProportionalStandIn(family);
            EXPECT_TRUE(QFont::substitutes(family).isEmpty()) << family.toStdString();
            EXPECT_EQ(QFontInfo(QFont(family)).family(), family);
            break;
        }
}

TEST_F(MainWindowTest, TheListMirrorsTheLoadedScheduleAndTheFirstRowIsSelected)
{
    WriteSettings(kThreeEntries);
    Start();
    // File extensions are dropped from the shown names. The item without a sound shows
    // "Kuckucksuhr (Standardsound)".
    EXPECT_EQ(RowTexts(), (QStringList{"[x] 07:30 | Gong", "[ ] 08:00 | Kuckucksuhr (Standardsound)",
                                       "[x] 12:15 | Glocke"}));
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(Window->LvZeitplan->CurrentRow(), 0);
    // Filling the list is no change of the user's: nothing is written.
    EXPECT_EQ(Saves->Take(), 0);
    ASSERT_EQ(Window->Runner().Plan().Count(), 3);
    // Index 1 is the file's Item2, stored with 0 as its checked flag.
    EXPECT_FALSE(Window->Runner().Plan().GetZeiten(1)->Checked());
}

TEST_F(MainWindowTest, TheFileHoldsTheWindowsOuterSizeFrameIncluded)
{
    // Reads the values after the first "Width=" and "Height=" up to the next CRLF. If a key is
    // missing, section yields an empty string, and toInt then gives 0.
    const auto savedSize = [this] {
        const QString text = SettingsText();
        return QSize(text.section(QStringLiteral("Width="), 1).section(QStringLiteral("\r\n"), 0, 0).toInt(),
                     text.section(QStringLiteral("Height="), 1).section(QStringLiteral("\r\n"), 0, 0).toInt());
    };
    // Both passes rebuild the window from the same file, once shown and once started hidden.
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden start" : "shown");
        WriteSettings("[MainForm]\r\nWidth=1150\r\nHeight=820\r\n");
        Create(hidden);
        // Saved before the window was ever framed, the size is the one loaded.
        ASSERT_TRUE(Window->SaveIni());
        EXPECT_EQ(savedSize(), QSize(1150, 820));

        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        // The frame margins are the distances between the outer and inner rectangle on each side;
        // for example, a 30-pixel title bar gives a top margin of 30.
        const QMargins frame(Window->geometry().left() - Window->frameGeometry().left(),
                             Window->geometry().top() - Window->frameGeometry().top(),
                             Window->frameGeometry().right() - Window->geometry().right(),
                             Window->frameGeometry().bottom() - Window->geometry().bottom());
        // Without a frame, outer and inner size would be equal and the checks below could not tell
        // them apart.
        ASSERT_FALSE(frame.isNull()) << "the test's window system draws a frame";
        // The loaded size becomes the outer size, so the client area is smaller than 1150×820 by
        // the frame.
        EXPECT_EQ(Window->frameGeometry().size(), QSize(1150, 820));
        ASSERT_TRUE(Window->SaveIni());
        EXPECT_EQ(savedSize(), QSize(1150, 820));

        // The user's own size, saved with the frame.
        Window->resize(1300, 900);
        ASSERT_TRUE(Window->SaveIni());
        // resize sets the client size, so the saved size adds the frame. With left and right
        // margins of 1, a top of 30 and a bottom of 1, the saved size is 1302×931.
        EXPECT_EQ(savedSize(), QSize(1300 + frame.left() + frame.right(), 900 + frame.top() + frame.bottom()));
        Destroy();
    }
}

TEST_F(MainWindowTest, AnUnreadableSettingsFileLeavesTheStartValues)
{
    // A folder where the file should be cannot be read as one.
    ASSERT_TRUE(QDir().mkpath(SettingsFilename()));
    Create();
    // After the failed load, the values checked below match the defaults of a start without any
    // file.
    EXPECT_FALSE(Window->LoadIni());
    EXPECT_EQ(Window->Runner().Volume(), 50);
    EXPECT_EQ(Window->Runner().Plan().Count(), 0);
    EXPECT_EQ(Window->Look().BackColor, 0xFFFFFF);
}

TEST_F(MainWindowTest, WindowValuesRoundTripThroughTheSettingsFile)
{
    // Several values lie outside their ranges: the volume of 250 reads as 100, sound mode 7 reads
    // as smNurPlan, and a height of 80 is ignored. FontStyle 3 sets bold and italic.
    WriteSettings("[MainForm]\r\n"
                  "WindowState=2\r\n"
                  "Height=80\r\n"
                  "Width=900\r\n"
                  "HintColor=3\r\n"
                  "FontName=Liberation Serif\r\n"
                  "FontSize=16\r\n"
                  "FontStyle=3\r\n"
                  "[Settings]\r\n"
                  "PlayerVolume=250\r\n"
                  "StandardSoundModus=7\r\n");
    Create();
    EXPECT_TRUE(Window->windowState() & Qt::WindowMaximized);
    // The width from the file is used unless it is below the window's minimum width.
    EXPECT_EQ(Window->width(), std::max(900, Window->minimumWidth()));
    EXPECT_GE(Window->height(), Window->minimumHeight()) << "80 pixels leave the height as it was";
    EXPECT_EQ(Window->Look().MainFont.Font.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Window->Look().MainFont.Font.pointSize(), 16);
    EXPECT_TRUE(Window->Look().MainFont.Font.bold());
    EXPECT_TRUE(Window->Look().MainFont.Font.italic());
    EXPECT_EQ(Window->Look().BackColor, 0xFF0000); // "Blau" of the background colour table
    EXPECT_EQ(Window->Runner().Volume(), 100);
    EXPECT_EQ(Window->Runner().Plan().StandardSoundModus(), TSoundModus::smNurPlan);
    // The list takes the whole font, the buttons its face and size only.
    EXPECT_EQ(Window->LvZeitplan->font().pointSize(), 16);
    EXPECT_EQ(Window->BtnNeu->font().family(), QStringLiteral("Liberation Serif"));

    ASSERT_TRUE(Window->SaveIni());
    const QString text = SettingsText();
    EXPECT_TRUE(text.contains("FontStyle=3\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("BackColor=16711680\r\n")) << text.toStdString();
    // HintColor is not one of the values checked here, yet saving keeps it in the file.
    EXPECT_TRUE(text.contains("HintColor=3\r\n")) << "an existing key stays";
    EXPECT_TRUE(text.contains("PlayerVolume=100\r\n"));
    // Saving keeps the sections in the order they had in the file.
    EXPECT_TRUE(text.indexOf("[MainForm]") < text.indexOf("[Settings]"));
}

TEST_F(MainWindowTest, LayoutFollowsTheFont)
{
    struct TCase {
        int Size;
    };
    int smallButtonWidth = 0;
    // The 12-point case runs first and stores its button width, so that the 28-point case can
    // require wider buttons.
    for (const TCase c : {TCase{12}, TCase{28}}) {
        SCOPED_TRACE(c.Size);
        WriteSettings(QStringLiteral("[MainForm]\r\nFontSize=%1\r\n").arg(c.Size).toUtf8());
        Start();
        TForm1_SP& w = *Window;
        const QFont heading = w.LblZeitplan->font();
        EXPECT_TRUE(heading.bold());
        EXPECT_TRUE(heading.underline());
        // The heading is two points larger than the font from the file.
        EXPECT_EQ(heading.pointSize(), c.Size + 2);
        // One width for all buttons, wide enough for "Minimieren" and "MM".
        EXPECT_EQ(w.BtnNeu->width(), w.BtnMinimieren->width());
        EXPECT_EQ(w.BtnNeu->width(), w.BtnBeenden->width());
        const QFontMetrics metrics(w.BtnMinimieren->font());
        EXPECT_GE(w.BtnMinimieren->width(), metrics.horizontalAdvance(QStringLiteral("MinimierenMM")));
        // Label above the list, buttons right of it, status bar below, 10 pixels apart.
        EXPECT_EQ(w.LblZeitplan->geometry().topLeft(), QPoint(10, 10));
        // QRect::bottom() is top + height − 1, hence the + 1. The list starts 5 pixels below the
        // label.
        EXPECT_EQ(w.LvZeitplan->y(), w.LblZeitplan->geometry().bottom() + 1 + 5);
        EXPECT_EQ(w.LvZeitplan->width(), w.LblZeitplan->width());
        EXPECT_EQ(w.BtnNeu->x(), w.LvZeitplan->geometry().right() + 1 + 10);
        EXPECT_EQ(w.StatusBar1->geometry().top() - w.LvZeitplan->geometry().bottom() - 1, 10);
        EXPECT_EQ(w.StatusBar1->width(), w.centralWidget()->width());
        EXPECT_EQ(w.BtnNeu->x() + w.BtnNeu->width() + 10, w.centralWidget()->width());
        EXPECT_EQ(w.BtnBeenden->geometry().bottom() + 1, w.LvZeitplan->geometry().bottom() + 1 - w.BtnBeenden->height());
        // Time, sound, days and the spoken text, which takes the rest.
        const int listWidth = w.LvZeitplan->width();
        // Columns take 20, 30 and 20 percent with integer division, and the fourth takes the rest.
        // For a 601-pixel list, that gives 120, 180, 120 and 181.
        EXPECT_EQ(w.LvZeitplan->header()->sectionSize(0), listWidth * 20 / 100);
        EXPECT_EQ(w.LvZeitplan->header()->sectionSize(1), listWidth * 30 / 100);
        EXPECT_EQ(w.LvZeitplan->header()->sectionSize(2), listWidth * 20 / 100);
        EXPECT_EQ(w.LvZeitplan->header()->sectionSize(3), listWidth - 2 * (listWidth * 20 / 100) - listWidth * 30 / 100);
        // The clock panel takes a quarter of the status bar's width.
        EXPECT_EQ(w.StatusPanels[0]->width(), w.StatusBar1->width() * 25 / 100);
        // Every text fits its control.
        for (QPushButton* button : {w.BtnNeu, w.BtnMinimieren, w.BtnBeenden})
            EXPECT_GE(button->height(), QFontMetrics(button->font()).height());
        if (c.Size == 12)
            smallButtonWidth = w.BtnNeu->width();
        else
            EXPECT_GT(w.BtnNeu->width(), smallButtonWidth);
        Destroy();
    }
}

TEST_F(MainWindowTest, ResizingLaysTheControlsOutAgain)
{
    Start();
    const int listWidth = Window->LvZeitplan->width();
    Window->resize(Window->width() + 100, Window->height() + 50);
    // The layout is redone asynchronously, so the test polls until the list has grown by the full
    // 100 pixels.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window->LvZeitplan->width() == listWidth + 100; }));
    // The status bar still ends at the bottom of the central widget.
    EXPECT_EQ(Window->StatusBar1->y() + Window->StatusBar1->height(), Window->centralWidget()->height());
}

namespace {
// Counts the name changes Qt reports to screen readers while it lives.
class TNameChangeCounter {
public:
    // The object stores itself in the static Instance for the plain-function handler. It also
    // switches on the platform's accessibility, so that Qt sends updates at all. Instance holds
    // one pointer, so two counters must not live at once.
    TNameChangeCounter()
    {
        Instance = this;
        QAccessible::installUpdateHandler(&Record);
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(true);
    }
    // Reverses the constructor: it deactivates accessibility, removes the handler and clears
    // Instance.
    ~TNameChangeCounter()
    {
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        Instance = nullptr;
    }
    int Count = 0;

private:
    // Static, because installUpdateHandler takes a plain function pointer.
    static void Record(QAccessibleEvent* AEvent)
    {
        if (Instance && AEvent->type() == QAccessible::NameChanged)
            ++Instance->Count;
    }
    static inline TNameChangeCounter* Instance = nullptr;
};
} // namespace

TEST_F(MainWindowTest, TheClockTellsScreenReadersNoNewNameEachSecondButReadsAsText)
{
    Start();
    TNameChangeCounter names;
    for (const char* now : {"2026-03-10 14:05:09", "2026-03-10 14:05:10", "2026-03-10 14:05:11"}) {
        Clock->Set(now);
        // Each of the three ticks changes the clock's text, one second apart.
        Window->TimerStatusBarNurZeitTimer();
    }
    EXPECT_EQ(names.Count, 0);
    QAccessibleInterface* clock = QAccessible::queryAccessibleInterface(Window->StatusPanels[0]);
    ASSERT_NE(clock, nullptr);
    // The clock panel has an empty accessible name, so its per-second text changes raise no
    // NameChanged. Its text is read through the text interface instead.
    EXPECT_TRUE(clock->text(QAccessible::Name).isEmpty());
    QAccessibleTextInterface* text = clock->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("Zeit: 14:05:11"));
    // The other panels are named by their text, as labels are.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Window->StatusPanels[3])->text(QAccessible::Name),
              QStringLiteral("Lautstärke: 50%"));
}

TEST_F(MainWindowTest, StatusClockShowsInTheWindowOrInTheIconsHint)
{
    Start();
    Clock->Set("2026-03-10 14:05:09");
    Window->TimerStatusBarNurZeitTimer();
    EXPECT_EQ(Window->StatusPanels[0]->text(), QStringLiteral("Zeit: 14:05:09"));
    // At exactly 14:05:09.000, the next tick is set 1000 − 0 + 5 ms ahead.
    EXPECT_EQ(Window->TimerStatusBarNurZeit->interval(), 1005) << "the next tick as the next second begins";
    EXPECT_TRUE(Window->TimerStatusBarNurZeit->isActive());

    Window->hide();
    Clock->Set("2026-03-10 14:05:10");
    // With the window hidden, the tick writes the time into the icon's hint, leaves the panel as
    // it was and stops the timer.
    Window->TimerStatusBarNurZeitTimer();
    EXPECT_EQ(Window->Cti->toolTip(), QStringLiteral("Tickora V1.01 - (Zeit: 14:05:10)"));
    EXPECT_EQ(Window->StatusPanels[0]->text(), QStringLiteral("Zeit: 14:05:09"));
    EXPECT_FALSE(Window->TimerStatusBarNurZeit->isActive()) << "hidden, the clock does not tick";

    Window->show();
    // Showing the window starts the timer again.
    EXPECT_TRUE(Window->TimerStatusBarNurZeit->isActive());
    Window->StandBy = true;
    // StandBy stops the timer even while the window is shown.
    Window->TimerStatusBarNurZeitTimer();
    EXPECT_FALSE(Window->TimerStatusBarNurZeit->isActive());
}

// The shown clock ticks once a second, each time just as the second it shows changes: never a
// second behind, and no more often.
TEST_F(MainWindowTest, TheShownClockTicksAsTheSecondChanges)
{
    Start();
    struct TCase {
        qint64 MsecsIntoTheSecond;
        int NextTick;
    };
    // The next interval is 1000 ms minus the milliseconds into the second, plus 5. For example,
    // 250 ms into the second gives 755, and 999 ms gives 6, so the tick falls just after the
    // second turns.
    for (const TCase& c : {TCase{0, 1005}, TCase{250, 755}, TCase{999, 6}}) {
        SCOPED_TRACE(c.MsecsIntoTheSecond);
        Clock->Set("2026-03-10 14:05:09");
        Clock->Advance(c.MsecsIntoTheSecond);
        Window->TimerStatusBarNurZeitTimer();
        EXPECT_EQ(Window->StatusPanels[0]->text(), QStringLiteral("Zeit: 14:05:09"));
        EXPECT_EQ(Window->TimerStatusBarNurZeit->interval(), c.NextTick);
        EXPECT_EQ(Window->TimerStatusBarNurZeit->timerType(), Qt::PreciseTimer);
    }
    // The timer's own tick, for real: the panel follows the clock.
    Clock->Set("2026-03-10 14:05:10");
    // Here the timer fires by itself. The test waits until the panel shows the new second from the
    // clock.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window->StatusPanels[0]->text() == QStringLiteral("Zeit: 14:05:10"); }));

    // Minimised, nothing shows the clock: it stops, and ticks again once the window is back.
    Window->showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Window->TimerStatusBarNurZeit->isActive(); }));
    Window->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window->TimerStatusBarNurZeit->isActive(); }));
}

// Hidden, nothing ticks: the icon's hint is brought up to date whenever the program wakes anyway,
// and when the user is about to see it: the pointer rests on the icon, or its menu opens.
TEST_F(MainWindowTest, TheIconsHintSaysTheTimeWhenItIsSeenWithoutATimer)
{
    Start();
    Window->hide();
    Window->TimerStatusBarNurZeitTimer();
    ASSERT_FALSE(Window->TimerStatusBarNurZeit->isActive());
    // With the runner not waiting, no plan timer wakes the program, so any later wake comes from
    // this test.
    ASSERT_FALSE(Window->Runner().Waiting()) << "nothing else wakes the program here";

    const auto hintAt = [](const char* ATime) { return QStringLiteral("Tickora V1.01 - (Zeit: %1)").arg(ATime); };
    Clock->Set("2026-03-10 14:05:11");
    // A ToolTip help event sent to the icon, as when the pointer rests on it.
    QHelpEvent pointerRests(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QCoreApplication::sendEvent(Window->Cti, &pointerRests);
    EXPECT_EQ(Window->Cti->toolTip(), hintAt("14:05:11"));

    Clock->Set("2026-03-10 14:05:12");
    // Emits the signal the icon's menu sends as it opens.
    emit Window->PM_Cti->aboutToShow();
    EXPECT_EQ(Window->Cti->toolTip(), hintAt("14:05:12"));

    // Something wakes the program; by the time it goes back to sleep, the hint is right.
    Clock->Set("2026-03-10 14:07:00");
    // Runs until the event dispatcher is about to block, that is, until the program goes back to
    // sleep. The connection is queued, so quit runs as a posted event on the loop's next pass. The
    // single shot ends the loop after 5 s if the dispatcher never blocks.
    QEventLoop untilAsleep;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &untilAsleep,
                     &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(5000, &untilAsleep, &QEventLoop::quit);
    untilAsleep.exec();
    EXPECT_EQ(Window->Cti->toolTip(), hintAt("14:07:00"));
}

TEST_F(MainWindowTest, ThePlanTimerPlaysDueEntriesAndStaysOffWhileSuspended)
{
    WriteSettings("[Zeitplan]\r\nItem1=1 | 07:01 | Gong.wav\r\nItem2=1 | 07:02 | Glocke.wav\r\n");
    Start();
    TScheduleRunner& runner = Window->Runner();
    // Start arms the plan timer for the earliest due entry, 07:01.
    runner.Start();
    EXPECT_TRUE(runner.Waiting());
    EXPECT_EQ(runner.ArmedFor(), At("2026-03-10 07:01:00")) << "it sleeps until the first entry";

    Clock->Set("2026-03-10 07:01:00");
    runner.Tick();
    EXPECT_EQ(runner.Plan().GetZeiten(0)->Player().MainPlayerStatus(), TPlayerStatus::psPlay);
    // Once played, an entry moves to the same time on the next day.
    EXPECT_EQ(runner.Plan().GetZeiten(0)->Zeit(), At("2026-03-11 07:01:00"));
    EXPECT_TRUE(runner.Waiting());
    EXPECT_EQ(runner.ArmedFor(), At("2026-03-10 07:02:00"));

    // Suspended over 07:02: nothing plays late, and the timers run again after the resume.
    Window->PrepareForSleep(true);
    EXPECT_TRUE(Window->StandBy);
    EXPECT_TRUE(runner.Suspended());
    EXPECT_FALSE(runner.Waiting());
    EXPECT_FALSE(Window->TimerStatusBarNurZeit->isActive());
    Clock->Set("2026-03-10 07:03:00");
    Window->PrepareForSleep(false);
    EXPECT_FALSE(Window->StandBy);
    EXPECT_FALSE(runner.Suspended());
    EXPECT_TRUE(runner.Waiting());
    EXPECT_TRUE(Window->TimerStatusBarNurZeit->isActive());
    // At 07:03 the 07:02 entry is past: the tick does not play it, only moves it to the next day.
    runner.Tick();
    EXPECT_NE(runner.Plan().GetZeiten(1)->Player().MainPlayerStatus(), TPlayerStatus::psPlay);
    EXPECT_EQ(runner.Plan().GetZeiten(1)->Zeit(), At("2026-03-11 07:02:00"));
    EXPECT_TRUE(runner.Waiting());
}

TEST_F(MainWindowTest, HiddenStartWithoutNotificationAreaWaitsMinimisedOnTheTaskbar)
{
    // Create(true) builds the window for a hidden start. With the icon not visible here,
    // ShowAtStart shows the window minimised rather than keeping it hidden.
    Create(true);
    Window->ShowAtStart();
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Window->isMinimized());
    EXPECT_FALSE(Window->Cti->isVisible());
}

TEST(ProgramStartTest, OnlyTheFirstParameterStartsHiddenInAnyLetterCase)
{
    // Only the first parameter after the program name counts. It must match "/systemstartup" in
    // full, in any letter case.
    EXPECT_TRUE(IsHiddenStart({"tickora", "/systemstartup"}));
    EXPECT_TRUE(IsHiddenStart({"tickora", "/SystemStartUp", "x"}));
    EXPECT_FALSE(IsHiddenStart({"tickora"}));
    EXPECT_FALSE(IsHiddenStart({"tickora", "x", "/systemstartup"}));
    EXPECT_FALSE(IsHiddenStart({"tickora", "/systemstartup2"}));
}

} // namespace
