#include "MainWindowFixture.h"

#include "dialogs/ZeitDlgC.h"
#include "mainwindow/ScheduleList.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

const QByteArray kTwoEntries = "[Zeitplan]\r\nItem1=1 | 07:30 | Gong.wav\r\nItem2=0 | 08:00 | \r\n";

// What a screen reader is told while the test runs: Qt only reports changes while an assistive
// technology listens, so the test plays one.
class TAccessibilityListener {
public:
    TAccessibilityListener()
    {
        Instance = this;
        QAccessible::installUpdateHandler(&Record);
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(true);
    }
    ~TAccessibilityListener()
    {
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        Instance = nullptr;
    }

    struct TCheckedChange {
        int Row = -1;
        int Column = -1;
        bool CheckedNow = false;
    };
    std::vector<TCheckedChange> CheckedChanges;

private:
    static void Record(QAccessibleEvent* AEvent)
    {
        if (!Instance || AEvent->type() != QAccessible::StateChanged)
            return;
        const auto* change = static_cast<QAccessibleStateChangeEvent*>(AEvent);
        if (!change->changedStates().checked)
            return;
        QAccessibleInterface* cell = AEvent->accessibleInterface();
        QAccessibleTableCellInterface* position = cell ? cell->tableCellInterface() : nullptr;
        if (position)
            Instance->CheckedChanges.push_back({position->rowIndex(), position->columnIndex(), bool(cell->state().checked)});
        else
            Instance->CheckedChanges.push_back({});
    }
    static inline TAccessibilityListener* Instance = nullptr;
};

QAccessibleInterface* Cell(QWidget* AList, int ARow, int AColumn)
{
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(AList);
    return list && list->tableInterface() ? list->tableInterface()->cellAt(ARow, AColumn) : nullptr;
}

QPoint CheckBoxCentre(TScheduleList* AList, int ARow)
{
    QTreeWidgetItem* item = AList->topLevelItem(ARow);
    QStyleOptionViewItem option;
    option.initFrom(AList->viewport());
    option.rect = AList->visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    option.state |= QStyle::State_Enabled;
    const QRect box = AList->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, AList);
    return box.center();
}

TEST_F(MainWindowTest, SpaceAndAClickOnTheCheckBoxChangeTheEntryAndSaveAtOnce)
{
    WriteSettings(kTwoEntries);
    Start();
    // Space on the first row.
    Key(Qt::Key_Space);
    EXPECT_FALSE(Window->Runner().Plan().GetZeiten(0)->Checked());
    EXPECT_EQ(Saves->Take(), 1);
    EXPECT_TRUE(SettingsText().contains("Item1=0 | 07:30 | Gong.wav\r\n")) << SettingsText().toStdString();

    // A click on the second row's check box.
    QTest::mouseClick(Window->LvZeitplan->viewport(), Qt::LeftButton, {}, CheckBoxCentre(Window->LvZeitplan, 1));
    EXPECT_TRUE(Window->Runner().Plan().GetZeiten(1)->Checked());
    EXPECT_EQ(Saves->Take(), 1);
    EXPECT_TRUE(SettingsText().contains("Item2=1 | 08:00 | \r\n"));
    EXPECT_EQ(RowTexts(), (QStringList{"[ ] 07:30 | Gong", "[x] 08:00 | Kuckucksuhr (Standardsound)"}));

    // Space toggles the row wherever the current cell is.
    Window->LvZeitplan->setCurrentItem(Window->LvZeitplan->topLevelItem(1), 1);
    Key(Qt::Key_Space);
    EXPECT_FALSE(Window->Runner().Plan().GetZeiten(1)->Checked());
    EXPECT_EQ(Saves->Take(), 1);
}

TEST_F(MainWindowTest, TheProgramsOwnCheckBoxChangesAreNotSavedRowByRow)
{
    WriteSettings(kTwoEntries);
    Create();
    // Not shown yet: a row's check box does not reach the schedule.
    Window->LvZeitplan->SetRowChecked(Window->LvZeitplan->topLevelItem(0), false);
    EXPECT_TRUE(Window->Runner().Plan().GetZeiten(0)->Checked());
    EXPECT_EQ(Saves->Take(), 0);
    Window->LvZeitplan->SetRowChecked(Window->LvZeitplan->topLevelItem(0), true);

    Window->ShowAtStart();
    Window->IsItemChecked = false;
    Window->LvZeitplan->SetRowChecked(Window->LvZeitplan->topLevelItem(1), true);
    EXPECT_FALSE(Window->Runner().Plan().GetZeiten(1)->Checked());
    EXPECT_EQ(Saves->Take(), 0);
    EXPECT_FALSE(SettingsText().contains("Item2=1"));
}

TEST_F(MainWindowTest, AScreenReaderHearsTheListsNameTheRowsStateAndEveryChangeOfIt)
{
    WriteSettings(kTwoEntries);
    TAccessibilityListener listener;
    Start();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Window->LvZeitplan);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Zeitplan"));

    QAccessibleInterface* first = Cell(Window->LvZeitplan, 0, 0);
    QAccessibleInterface* second = Cell(Window->LvZeitplan, 1, 0);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("07:30"));
    EXPECT_TRUE(first->state().checkable);
    EXPECT_TRUE(first->state().checked);
    EXPECT_FALSE(second->state().checked);
    // A cell stays one object, so that an event about it reaches the screen reader's focus.
    EXPECT_EQ(Cell(Window->LvZeitplan, 0, 0), first);
    // The first cell is a check box by the action name screen readers know; the others are not.
    ASSERT_NE(first->actionInterface(), nullptr);
    EXPECT_EQ(first->actionInterface()->actionNames(), QStringList{QStringLiteral("toggle")});
    QAccessibleInterface* sound = Cell(Window->LvZeitplan, 1, 1);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->text(QAccessible::Name), QStringLiteral("Kuckucksuhr (Standardsound)"));
    EXPECT_FALSE(sound->state().checkable);
    EXPECT_TRUE(sound->actionInterface()->actionNames().isEmpty());

    Key(Qt::Key_Space);
    ASSERT_EQ(listener.CheckedChanges.size(), 1u);
    EXPECT_EQ(listener.CheckedChanges[0].Row, 0);
    EXPECT_EQ(listener.CheckedChanges[0].Column, 0);
    EXPECT_FALSE(listener.CheckedChanges[0].CheckedNow);
    EXPECT_FALSE(Cell(Window->LvZeitplan, 0, 0)->state().checked);
    EXPECT_TRUE(Cell(Window->LvZeitplan, 0, 0)->state().focused);

    // Moving on changes no check box: nothing more is announced.
    Key(Qt::Key_Down);
    EXPECT_EQ(listener.CheckedChanges.size(), 1u);
    Key(Qt::Key_Space);
    ASSERT_EQ(listener.CheckedChanges.size(), 2u);
    EXPECT_EQ(listener.CheckedChanges[1].Row, 1);
    EXPECT_EQ(listener.CheckedChanges[1].Column, 0);
    EXPECT_TRUE(listener.CheckedChanges[1].CheckedNow);
    EXPECT_TRUE(Cell(Window->LvZeitplan, 1, 0)->state().checked);

    // The action does what Space does.
    Cell(Window->LvZeitplan, 1, 0)->actionInterface()->doAction(QStringLiteral("toggle"));
    EXPECT_FALSE(Window->Runner().Plan().GetZeiten(1)->Checked());
}

TEST_F(MainWindowTest, AScreenReadersCellsFollowTheRowsWhenRowsComeAndGo)
{
    WriteSettings(kTwoEntries);
    Start();
    TScheduleList* list = Window->LvZeitplan;
    ASSERT_EQ(Cell(list, 0, 0)->text(QAccessible::Name), QStringLiteral("07:30"));
    list->InsertRow(0, false, TScheduleRowTexts{QStringLiteral("06:00"), QStringLiteral("Glocke"), {}, {}, {}});
    EXPECT_EQ(Cell(list, 0, 0)->text(QAccessible::Name), QStringLiteral("06:00"));
    EXPECT_FALSE(Cell(list, 0, 0)->state().checked);
    EXPECT_EQ(Cell(list, 1, 0)->text(QAccessible::Name), QStringLiteral("07:30"));
    EXPECT_EQ(Cell(list, 2, 1)->text(QAccessible::Name), QStringLiteral("Kuckucksuhr (Standardsound)"));
    delete list->takeTopLevelItem(0);
    EXPECT_EQ(Cell(list, 0, 0)->text(QAccessible::Name), QStringLiteral("07:30"));
    EXPECT_EQ(Cell(list, 2, 0), nullptr);
    list->clear();
    EXPECT_EQ(Cell(list, 0, 0), nullptr);
}

TEST_F(MainWindowTest, EnteringTheListSpeaksItsHeadingOnce)
{
    Create();
    Window->ShowAtStart();
    Window->activateWindow();
    // The first activation of the window puts the focus into the list.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Window->LvZeitplan; }));
    EXPECT_EQ(Jaws->LastText, u"ZEITPLAN");
    EXPECT_FALSE(Jaws->LastInterrupt);

    Jaws->LastText.clear();
    Window->BtnNeu->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Jaws->LastText.empty());
    // Back by the label's accelerator.
    QTest::keyClick(Window.get(), Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Window->LvZeitplan);
    EXPECT_EQ(Jaws->LastText, u"ZEITPLAN");

    // Leaving the window and coming back is no entering of the list.
    Jaws->LastText.clear();
    QWidget other;
    other.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));
    Window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Window->LvZeitplan; }));
    EXPECT_TRUE(Jaws->LastText.empty());

    // A click on the heading moves the focus into the list.
    Window->BtnNeu->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(Window->LblZeitplan, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), Window->LvZeitplan);
}

} // namespace

TEST_F(MainWindowTest, ShiftF10AndTheMenuKeyOpenTheContextMenuAtTheCurrentRow)
{
    WriteSettings(kTwoEntries);
    Start();
    TScheduleList* list = Window->LvZeitplan;
    list->setCurrentItem(list->topLevelItem(1));
    const QPoint rowCentre = list->viewport()->mapToGlobal(list->visualItemRect(list->topLevelItem(1)).center());
    std::vector<QPoint> requests;
    QObject::connect(list, &TScheduleList::ContextMenuAt, [&requests](const QPoint& APos) { requests.push_back(APos); });

    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    Window->PM_LvZeitplan->hide();
    // The Menu key reaches the list as the window system reports it: a request from the keyboard,
    // wherever the mouse is.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(1, 1), list->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(list->viewport(), &menuKey);
    Window->PM_LvZeitplan->hide();
    EXPECT_EQ(requests, (std::vector<QPoint>{rowCentre, rowCentre}));

    // F10 alone stays the menu bar's key.
    requests.clear();
    QTest::keyClick(list, Qt::Key_F10);
    EXPECT_TRUE(requests.empty());
}

TEST_F(MainWindowTest, TheDaysCellIsReadInWordsAndTheTextCellAsItIs)
{
    WriteSettings("[Zeitplan]\r\nItem1=1 | 07:30 | Gong.wav\r\nItem2=1 | 08:00 | Glocke.wav\r\nItem3=1 | 09:00 |\r\n"
                  "[Zeitplan-Zusatz]\r\nEintrag1=07:30 | Gong.wav | Mo,Di,Mi,Do,Fr | Tabletten nehmen\r\n"
                  "Eintrag2=08:00 | glocke.wav | Mo,Mi,Fr |\r\n");
    Start();
    TScheduleList* list = Window->LvZeitplan;
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("Mo–Fr"));
    EXPECT_EQ(Cell(list, 0, 2)->text(QAccessible::Name), QStringLiteral("Montag bis Freitag"));
    EXPECT_EQ(Cell(list, 0, 3)->text(QAccessible::Name), QStringLiteral("Tabletten nehmen"));
    EXPECT_EQ(Cell(list, 1, 2)->text(QAccessible::Name), QStringLiteral("Montag, Mittwoch, Freitag"));
    EXPECT_EQ(Cell(list, 2, 2)->text(QAccessible::Name), QStringLiteral("täglich"));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->tableInterface()->columnCount(), 4);
    EXPECT_EQ(table->tableInterface()->columnDescription(2), QStringLiteral("Tage"));
    EXPECT_EQ(table->tableInterface()->columnDescription(3), QStringLiteral("Ansage"));
}

// A settings file brings a text of a megabyte with a tab, a line separator and a bell in it. The
// list lays out a bounded line of it (the field's 200 characters and an ellipsis, blanks for the
// control characters), the screen reader is given that line, and the entry keeps the whole text,
// also after the entry dialog is confirmed untouched.
TEST_F(MainWindowTest, ALongTextFromTheFileIsShownAsOneBoundedLineAndKeptWhole)
{
    const QString tail = QString(1 << 20, QLatin1Char('x')) + QStringLiteral(" Schluss");
    const QString whole = QStringLiteral("Anfang\tMitte") + QChar(0x2028) + QStringLiteral("Ende\a ") + tail;
    WriteSettings("[Zeitplan]\r\nItem1=1 | 07:30 | Gong.wav\r\nItem2=1 | 08:00 | Glocke.wav\r\n"
                  "[Zeitplan-Zusatz]\r\nEintrag1=07:30 | Gong.wav |  | Anfang\\u0009Mitte\xE2\x80\xA8" "Ende\\u0007 "
                  + tail.toUtf8() + "\r\n");
    Start();
    ASSERT_EQ(Window->Runner().Plan().GetZeiten(0)->Ansage(), whole);
    TScheduleList* list = Window->LvZeitplan;
    const QString shown = list->topLevelItem(0)->text(3);
    EXPECT_EQ(shown.size(), 201);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Anfang Mitte Ende  xxx"))) << shown.left(30).toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_EQ(Cell(list, 0, 3)->text(QAccessible::Name), shown);
    // Uniform rows take the first row's height: a line separator there would double every row.
    EXPECT_EQ(list->visualItemRect(list->topLevelItem(0)).height(), list->visualItemRect(list->topLevelItem(1)).height());
    EXPECT_LT(list->visualItemRect(list->topLevelItem(0)).height(), 2 * list->fontMetrics().height());

    list->setCurrentItem(list->topLevelItem(0));
    OnModal<TZeitDlg>([](TZeitDlg* ADialog) { ADialog->Button1->click(); });
    Key(Qt::Key_B, Qt::ControlModifier);
    ASSERT_EQ(Window->Runner().Plan().Count(), 2);
    EXPECT_EQ(Window->Runner().Plan().GetZeiten(0)->Ansage(), whole) << "cut to " << Window->Runner().Plan().GetZeiten(0)->Ansage().size();
    EXPECT_TRUE(SettingsText().contains(QStringLiteral("Anfang\\u0009Mitte") + QChar(0x2028) + QStringLiteral("Ende\\u0007 xxx")));
    EXPECT_TRUE(SettingsText().contains(QStringLiteral("x Schluss\r\n")));
}
