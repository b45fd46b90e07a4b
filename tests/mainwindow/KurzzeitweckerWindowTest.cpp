// Countdown timers in the window: their dialog, their list below the schedule with its keys and
// its rows as the screen reader reads them, and the key that speaks them all.
#include "MainWindowFixture.h"

#include "dialogs/KurzzeitweckerDlgC.h"
#include "dialogs/LxTimePicker.h"
#include "dialogs/OneLineEdit.h"
#include "mainwindow/ScheduleList.h"
#include "mainwindow/TimerList.h"
#include "schedule/ScheduleRunner.h"

#include <QAccessible>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using ScheduleTestSupport::At;

namespace {

// A screen reader listening: Qt keeps what it tells one (the list's rows after a change) up to date
// only while one listens.
class TListeningReader {
public:
    TListeningReader()
    {
        QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(true);
    }
    ~TListeningReader()
    {
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
};

// What the screen reader reads for row ARow of the timer list, asked now.
QString AccessibleRow(TTimerList* AList, int ARow)
{
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(AList);
    QAccessibleInterface* row = list && list->tableInterface() ? list->tableInterface()->cellAt(ARow, 0) : nullptr;
    return row ? row->text(QAccessible::Name) : QStringLiteral("(no row %1)").arg(ARow);
}

} // namespace

// A zero duration is refused with a message and the dialog stays open; a real one starts the timer
// with its name and sound, says so, shows it below the schedule and keeps it in the settings file.
TEST_F(MainWindowTest, TheTimerDialogRefusesZeroAndStartsATimerOnOk)
{
    Clock->Set("2026-03-10 15:30:40");
    Start();
    EXPECT_FALSE(Window->LvKurzzeitwecker->isVisible()) << "no list while no timer runs";
    bool openAfterZero = false;
    bool durationFocused = false;
    QString standardSound;
    OnModal<TKurzzeitweckerDlg>([&](TKurzzeitweckerDlg* ADialog) {
        standardSound = ADialog->LbSounds->currentItem() ? ADialog->LbSounds->currentItem()->text() : QString();
        ADialog->SetSekunden(0);
        ADialog->EdName->setFocus();
        ADialog->Button1->click();
        openAfterZero = ADialog->isVisible();
        durationFocused = ADialog->focusWidget() == ADialog->TpDauer;
        ADialog->SetSekunden(3 * 60 + 20);
        ADialog->EdName->setText(QStringLiteral("Tee"));
        ADialog->Button1->click();
    });
    Key(Qt::Key_K, Qt::ControlModifier);

    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Kind, TMessageKind::mkWarning);
    EXPECT_EQ(Messages[0].Text,
              "Die Dauer ist null. Bitte geben Sie eine Dauer von mindestens einer Sekunde ein.");
    EXPECT_TRUE(openAfterZero);
    EXPECT_TRUE(durationFocused);
    EXPECT_TRUE(standardSound.endsWith(QStringLiteral("(Standardsound)"))) << standardSound.toStdString();

    ASSERT_EQ(Window->Runner().Timers().size(), 1u);
    EXPECT_EQ(Window->Runner().Timers()[0].Name, QStringLiteral("Tee"));
    EXPECT_TRUE(Window->Runner().Timers()[0].Filename.isEmpty()) << "the standard sound";
    EXPECT_EQ(Jaws->LastText, u"Tee gestellt auf 3 Minuten 20 Sekunden, endet um 15:34");
    EXPECT_GE(Saves->Take(), 1);
    EXPECT_TRUE(SettingsText().contains("[Kurzzeitwecker]\r\nWecker1=2026-03-10T15:34:00.000"));
    EXPECT_TRUE(Window->LvKurzzeitwecker->isVisible());
    EXPECT_EQ(Window->LblKurzzeitwecker->buddy(), Window->LvKurzzeitwecker);

    // Cancelled, it starts nothing.
    OnModal<TKurzzeitweckerDlg>([](TKurzzeitweckerDlg* ADialog) { ADialog->Button2->click(); });
    Window->PM_Cti_Kurzzeitwecker->trigger();
    EXPECT_EQ(Window->Runner().Timers().size(), 1u);
}

// The list follows the schedule in tab order; each row says name, time left and end as it is read;
// Space pauses and resumes, Delete ends, each said; the speak-all key says what runs.
TEST_F(MainWindowTest, TheTimerListIsReadOnDemandAndItsKeysPauseAndEnd)
{
    TListeningReader reader;
    Clock->Set("2026-03-10 15:30:40");
    Start();
    ASSERT_TRUE(Window->Runner().StartTimer(200, QStringLiteral("Tee"), QString()).Done);
    // A sound that is not there: its end is said at once, not after a sound of seconds.
    ASSERT_TRUE(Window->Runner().StartTimer(100, QString(), QStringLiteral("fehlt.wav")).Done);
    QApplication::processEvents();

    Window->LvZeitplan->setFocus();
    Key(Qt::Key_Tab);
    ASSERT_TRUE(Window->LvKurzzeitwecker->hasFocus()) << "Tab from the schedule reaches the timers";
    EXPECT_EQ(AccessibleRow(Window->LvKurzzeitwecker, 0),
              QStringLiteral("Tee, noch 3 Minuten 20 Sekunden, endet um 15:34"));
    Clock->Set("2026-03-10 15:31:00");
    EXPECT_EQ(AccessibleRow(Window->LvKurzzeitwecker, 0), QStringLiteral("Tee, noch 3 Minuten, endet um 15:34"))
        << "read anew, not kept from before";
    EXPECT_EQ(AccessibleRow(Window->LvKurzzeitwecker, 1),
              QStringLiteral("Kurzzeitwecker, noch 1 Minute 20 Sekunden, endet um 15:32:20"));

    Saves->Take();
    Key(Qt::Key_Space);
    EXPECT_EQ(Jaws->LastText, u"Tee angehalten, noch 3 Minuten");
    EXPECT_EQ(AccessibleRow(Window->LvKurzzeitwecker, 0), QStringLiteral("Tee, angehalten, noch 3 Minuten"));
    EXPECT_EQ(Saves->Take(), 1) << "kept at once";

    Key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Jaws->LastText, u"Tee: noch 3 Minuten, angehalten. Kurzzeitwecker: noch 1 Minute 20 Sekunden");

    Clock->Set("2026-03-10 15:32:00");
    Key(Qt::Key_Space);
    EXPECT_EQ(Jaws->LastText, u"Tee läuft weiter, noch 3 Minuten");
    Key(Qt::Key_Delete);
    EXPECT_EQ(Jaws->LastText, u"Tee beendet");
    EXPECT_EQ(Window->LvKurzzeitwecker->Count(), 1);
    EXPECT_EQ(Window->LvKurzzeitwecker->currentIndex().row(), 0) << "the next row takes its place";

    Clock->Set("2026-03-10 15:33:00");
    Window->Runner().Tick();
    EXPECT_EQ(Jaws->LastText, u"Der Kurzzeitwecker ist um 15:32 abgelaufen");
    QApplication::processEvents();
    EXPECT_FALSE(Window->LvKurzzeitwecker->isVisible());
    EXPECT_TRUE(Window->LvZeitplan->hasFocus()) << "the focus is not lost with the list";
    Window->PM_Cti_KurzzeitweckerAnsagen->trigger();
    EXPECT_EQ(Jaws->LastText, u"Kein Kurzzeitwecker läuft.");
}
