/*
 * Drives a TTimePicker with simulated keys, mouse clicks, focus changes and accessibility queries,
 * then checks the text and selection, the beep count and the time read back. The TimePicker
 * fixture builds a new window for each test, holding the picker and a second button so that focus
 * has somewhere to go; tests that rely on focus, activation or mouse positions call ShowActive
 * first. TimePickerKeys feeds each TKeyCase row through the same fixed setup and then types its
 * keys. Expected display strings use the bracket and caret notation of Shown, and times are
 * compared as hh:mm:ss text through TimeText, so any date part is ignored.
 */
#include "TimePickerTestSupport.h"

#include "common/Clock.h"
#include "dialogs/LxTimePicker.h"
#include "dialogs/UpDown.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace TimePickerTestSupport;

namespace {

// Wraps EncodeTime so table rows can give only hours and minutes; the seconds default to 0.
TDateTime Time(int AHour, int AMinute, int ASecond = 0)
{
    return EncodeTime(AHour, AMinute, ASecond);
}

// A picker in a window of its own, with a button to take the focus away.
class TimePicker : public testing::Test {
protected:
    // Runs before every test, so no picker state carries over from one test to the next.
    void SetUp() override
    {
        FWindow = std::make_unique<QWidget>();
        // The picker and the button are children of FWindow, so resetting FWindow deletes them;
        // the raw pointers are never freed on their own.
        FPicker = new TTimePicker(FWindow.get());
        FOther = new QPushButton(QStringLiteral("Weiter"), FWindow.get());
        // Bounds takes top, left and width, as the placement test shows: Bounds(5, 6, 150) gives
        // the top-left point (6, 5). The width of 120 includes the spin arrows beside the field.
        FPicker->Bounds(10, 10, 120);
        FOther->setGeometry(10, 60, 100, 30);
    }

    // Shows the window and makes it the active one, so focus changes arrive.
    void ShowActive()
    {
        FWindow->show();
        QApplication::setActiveWindow(FWindow.get());
        // A fatal assertion inside this void helper only leaves the helper, so a caller that goes
        // on after a failed activation runs without focus events.
        ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
    }

    // Owns the whole widget tree of one test.
    std::unique_ptr<QWidget> FWindow;
    // Owned by FWindow and valid until the window is reset.
    TTimePicker* FPicker = nullptr;
    QPushButton* FOther = nullptr;
};

// One row of the key table: name also becomes the gtest test name, seconds switches the seconds
// segment on, keys uses the Type notation, and beeps is the exact number of beeps expected while
// the keys are typed.
struct TKeyCase {
    const char* name;
    bool seconds;
    TDateTime start;
    const char* keys;
    const char* shown; // text, selection in brackets or caret as "|"
    int beeps;
    const char* zeit; // what reading Zeit gives afterwards
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const TKeyCase& ACase, std::ostream* AOut)
{
    *AOut << ACase.name;
}

// Gives table-driven tests the same window setup as the single tests.
class TimePickerKeys : public TimePicker, public testing::WithParamInterface<TKeyCase> {};

} // namespace

TEST_P(TimePickerKeys, SequenceGivesTextSelectionAndTime)
{
    const TKeyCase& c = GetParam();
    FPicker->SetSekundenAnzeigen(c.seconds);
    FPicker->SetZeit(c.start);
    // Segment 1 is the hours, so every keys string starts from the hours whether or not seconds
    // are shown.
    FPicker->SetMarkiereNr(1);
    // The counter is created after the setup calls, so it counts only beeps caused by the typed
    // keys.
    TBeepCounter beeps;
    Type(FPicker, c.keys);
    EXPECT_EQ(Shown(*FPicker), c.shown);
    EXPECT_EQ(beeps.Count(), c.beeps);
    // Zeit reads a half-typed segment with a leading zero: after "9" on 12:34 the text still shows
    // "9|_:34 ", yet Zeit gives 09:34:00.
    EXPECT_EQ(TimeText(FPicker->Zeit()), c.zeit);
}

// Worked example: "99" on 12:34 types 9, then 9 again; the hours are cut to 23 and the minutes
// become selected, giving "23:[34] ". The last argument makes each row's name the test name.
INSTANTIATE_TEST_SUITE_P(
    Table, TimePickerKeys,
    testing::Values(
        // Digit entry: a selected segment takes the first digit and waits with "_".
        TKeyCase{"FirstDigitWaitsForTheSecond", false, Time(12, 34), "0", "0|_:34 ", 0, "00:34:00"},
        TKeyCase{"TwoDigitsMoveToTheMinutes", false, Time(12, 34), "07", "07:[34] ", 0, "07:34:00"},
        TKeyCase{"HoursAboveTwentyThreeAreCut", false, Time(12, 34), "99", "23:[34] ", 0, "23:34:00"},
        TKeyCase{"OneDigitAndRightGetsALeadingZero", false, Time(12, 34), "7>", "07:[34] ", 0, "07:34:00"},
        TKeyCase{"OneDigitReadsWithALeadingZero", false, Time(12, 34), "9", "9|_:34 ", 0, "09:34:00"},
        TKeyCase{"MinutesAboveFiftyNineAreCutWhenRead", false, Time(12, 34), ">78", "12:78| ", 0, "12:59:00"},
        TKeyCase{"ThirdDigitInTheLastSegmentBeepsAndChangesNothing", false, Time(12, 34), ">567", "12:56| ", 1,
                 "12:56:00"},
        TKeyCase{"ThirdDigitInTheSecondsBeeps", true, Time(12, 34, 56), "E129", "12:34:12| ", 1, "12:34:12"},
        TKeyCase{"DigitsRunOnIntoTheSeconds", true, Time(12, 34, 56), "0102", "01:02:[56] ", 0, "01:02:56"},
        TKeyCase{"SecondsAboveFiftyNineAreCut", true, Time(12, 34, 56), ">88", "12:59:[56] ", 0, "12:59:56"},
        TKeyCase{"LettersAndBlanksAreDropped", false, Time(12, 34), "a 1b", "1|_:34 ", 0, "01:34:00"},
        // Backspace empties the segment; leaving it brings the old value back.
        TKeyCase{"BackspaceShowsPlaceholdersSelected", false, Time(12, 34), ">B", "12:[__] ", 0, "12:34:00"},
        TKeyCase{"BackspaceThenLeftRestoresTheMinutes", false, Time(12, 34), ">B<", "[12]:34 ", 0, "12:34:00"},
        TKeyCase{"BackspaceThenRightRestoresTheMinutes", true, Time(12, 34, 56), ">B>", "12:34:[56] ", 0,
                 "12:34:56"},
        TKeyCase{"BackspaceThenADigit", false, Time(12, 34), "B5", "5|_:34 ", 0, "05:34:00"},
        TKeyCase{"BackspaceAfterOneDigitEmptiesTheWholeSegment", false, Time(12, 34), "1B", "[__]:34 ", 0,
                 "12:34:00"},
        // Moving between segments.
        TKeyCase{"RightSelectsTheMinutes", false, Time(12, 34), ">", "12:[34] ", 0, "12:34:00"},
        TKeyCase{"RightAtTheLastSegmentChangesNothing", false, Time(12, 34), ">>>", "12:[34] ", 0, "12:34:00"},
        TKeyCase{"LeftInTheHoursDoesNotValidate", false, Time(12, 34), "1<", "1|_:34 ", 0, "01:34:00"},
        TKeyCase{"RightInTheLastSegmentDoesNotValidate", false, Time(12, 34), ">56>", "12:56| ", 0, "12:56:00"},
        TKeyCase{"EndAndHome", true, Time(12, 34, 56), "E", "12:34:[56] ", 0, "12:34:56"},
        TKeyCase{"HomeFromTheSeconds", true, Time(12, 34, 56), "EH", "[12]:34:56 ", 0, "12:34:56"},
        TKeyCase{"EndWithoutSecondsIsTheMinutes", false, Time(12, 34), "E", "12:[34] ", 0, "12:34:00"},
        // Stepping wraps within the segment, with no carry.
        TKeyCase{"UpWrapsTheHours", false, Time(23, 34), "^", "[00]:34 ", 0, "00:34:00"},
        TKeyCase{"DownWrapsTheHours", false, Time(0, 34), "v", "[23]:34 ", 0, "23:34:00"},
        TKeyCase{"UpWrapsTheMinutesWithoutCarry", false, Time(12, 59), ">^", "12:[00] ", 0, "12:00:00"},
        TKeyCase{"DownWrapsTheSecondsWithoutCarry", true, Time(12, 34, 0), "Ev", "12:34:[59] ", 0, "12:34:59"},
        TKeyCase{"PageUpPastTheEndGivesZero", false, Time(12, 57), ">U", "12:[00] ", 0, "12:00:00"},
        TKeyCase{"PageDownBelowZeroGivesTheMaximum", false, Time(12, 3), ">D", "12:[59] ", 0, "12:59:00"},
        TKeyCase{"PageUpOnTheHours", false, Time(20, 3), "U", "[00]:03 ", 0, "00:03:00"},
        TKeyCase{"PageDownOnTheHours", false, Time(7, 3), "D", "[01]:03 ", 0, "01:03:00"},
        TKeyCase{"UpAfterOneDigitStepsTheCheckedValue", false, Time(12, 34), "7^", "[08]:34 ", 0, "08:34:00"},
        TKeyCase{"UpOnAnEmptiedSegmentStepsTheOldValue", false, Time(12, 34), ">B^", "12:[35] ", 0,
                 "12:35:00"},
        // Delete never deletes.
        TKeyCase{"DeleteChangesNothing", false, Time(12, 34), "X>X", "12:[34] ", 0, "12:34:00"}),
    [](const testing::TestParamInfo<TKeyCase>& AInfo) { return std::string(AInfo.param.name); });

TEST_F(TimePicker, ReadOnlyFieldBeepsForEveryChangeButStillMoves)
{
    FPicker->SetZeit(Time(12, 34));
    FPicker->setReadOnly(true);
    TBeepCounter beeps;
    // Each of the seven keys would change the value, so each one beeps once and the hours stay
    // selected with 12 unchanged.
    Type(FPicker, "^vUDX5B");
    EXPECT_EQ(beeps.Count(), 7);
    EXPECT_EQ(Shown(*FPicker), "[12]:34 ");
    // Moving to another segment changes no value, so a read-only field still allows it.
    Type(FPicker, ">");
    EXPECT_EQ(Shown(*FPicker), "12:[34] ");
    // A click on the spin arrow is also a change: it adds one beep and does not step the minutes.
    QTest::mouseClick(FPicker->UpDown()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(beeps.Count(), 8);
    EXPECT_EQ(Shown(*FPicker), "12:[34] ");
}

TEST_F(TimePicker, ReadOnlyFieldStillChecksWhatWasTypedBefore)
{
    FPicker->SetZeit(Time(12, 34));
    Type(FPicker, "9");
    // A digit still pending when the field turns read-only is completed: "9" becomes 09 both in
    // Zeit and in the text.
    FPicker->setReadOnly(true);
    EXPECT_EQ(TimeText(FPicker->Zeit()), "09:34:00");
    EXPECT_EQ(Shown(*FPicker), "[09]:34 ");
}

TEST_F(TimePicker, ModifiersAreNotLookedAtForTheFieldsKeys)
{
    FPicker->SetZeit(Time(12, 34));
    // Shift+Right moves to the minutes instead of extending a selection.
    QTest::keyClick(FPicker, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Shown(*FPicker), "12:[34] ");
    // Ctrl+Up steps the minutes by one, like plain Up.
    QTest::keyClick(FPicker, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Shown(*FPicker), "12:[35] ");
    QTest::keyClick(FPicker, Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(Shown(*FPicker), "[12]:35 ");
}

TEST_F(TimePicker, ClipboardUndoAndSelectAllKeysChangeNothing)
{
    FPicker->SetZeit(Time(12, 34));
    // The clipboard holds a text that is out of range, so a paste that slipped through would be
    // visible in the text.
    QApplication::clipboard()->setText(QStringLiteral("99:99"));
    const QKeySequence::StandardKey keys[] = {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo,
                                              QKeySequence::SelectAll, QKeySequence::Copy};
    for (const auto key : keys) {
        // Sends the first key combination bound to each standard sequence, so the test follows
        // whatever keys the platform uses for them.
        const QKeyCombination combination = QKeySequence(key)[0];
        QTest::keyClick(FPicker, combination.key(), combination.keyboardModifiers());
        EXPECT_EQ(Shown(*FPicker), "[12]:34 ") << QKeySequence(key).toString().toStdString();
    }
    // Shift+Insert and Shift+Delete are further paste and cut keys, and they too must leave the
    // text alone.
    QTest::keyClick(FPicker, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(FPicker, Qt::Key_Delete, Qt::ShiftModifier);
    Type(FPicker, "1");
    // With the digit 1 pending, Ctrl+Z and Alt or Ctrl+Backspace must neither undo nor erase it,
    // so the caret stays after the 1.
    QTest::keyClick(FPicker, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(FPicker, Qt::Key_Backspace, Qt::AltModifier);
    QTest::keyClick(FPicker, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(Shown(*FPicker), "1|_:34 ");
}

TEST_F(TimePicker, MiddleButtonPastesNothing)
{
    ShowActive();
    FPicker->SetZeit(Time(12, 34));
    // Only platforms with a selection clipboard paste with the middle button; on others the test
    // only checks that the click changes nothing.
    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(QStringLiteral("99"), QClipboard::Selection);
    QTest::mouseClick(FPicker, Qt::MiddleButton, {}, PointAtPosition(*FPicker, 1));
    // Compares the bare text, not Shown, because the click may move the caret or the selection.
    EXPECT_EQ(FPicker->text().toStdString(), "12:34 ");
}

TEST_F(TimePicker, ContextMenuOffersNothing)
{
    ShowActive();
    FPicker->SetZeit(Time(12, 34));
    // A keyboard-triggered context menu event is sent straight to the picker; being accepted with
    // no popup open means the picker takes the event and shows no menu.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), FPicker->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(FPicker, &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Shown(*FPicker), "[12]:34 ");
}

TEST_F(TimePicker, EnterEscapeAndTabAreLeftToTheWindow)
{
    FPicker->SetZeit(Time(12, 34));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(FPicker, &event);
        // An unaccepted key event goes on to the parent widget, where a dialog can handle Return,
        // Enter and Escape.
        EXPECT_FALSE(event.isAccepted()) << key;
    }
    EXPECT_EQ(Shown(*FPicker), "[12]:34 ");
}

// Writing and reading the time ----------------------------------------------------------------

TEST_F(TimePicker, WritingUsesTheTimeOfDayWithinTheBounds)
{
    // The date part is dropped, and without shown seconds 18:05:30 is stored as 18:05:00.
    FPicker->SetZeit(EncodeDateTime(2026, 3, 10, 18, 5, 30));
    EXPECT_EQ(Shown(*FPicker), "[18]:05 ");
    EXPECT_EQ(TimeText(FPicker->Zeit()), "18:05:00");
    FPicker->SetSekundenAnzeigen(true);
    FPicker->SetZeit(EncodeDateTime(2026, 3, 10, 18, 5, 30));
    EXPECT_EQ(Shown(*FPicker), "[18]:05:30 ");

    // MinZeit and MaxZeit are plain fields; SetZeit clamps to them, so 07:59:59 becomes 08:00:00
    // and 20:00:01 becomes 20:00:00.
    FPicker->MinZeit = Time(8, 0);
    FPicker->MaxZeit = Time(20, 0);
    FPicker->SetZeit(Time(7, 59, 59));
    EXPECT_EQ(Shown(*FPicker), "[08]:00:00 ");
    FPicker->SetZeit(Time(20, 0, 1));
    EXPECT_EQ(Shown(*FPicker), "[20]:00:00 ");
}

TEST_F(TimePicker, MillisecondsNeverRoundTheShownSecondUp)
{
    FPicker->SetSekundenAnzeigen(true);
    // TDateTime counts in days, so 0.4 / 86400 adds 0.4 seconds; the shown second has to stay 59.
    FPicker->SetZeit(Time(10, 15, 59) + 0.4 / 86400.0);
    EXPECT_EQ(FPicker->text().toStdString(), "10:15:59 ");
}

TEST_F(TimePicker, WritingKeepsTheCurrentSegment)
{
    FPicker->SetSekundenAnzeigen(true);
    // Selecting the seconds before SetZeit shows that a new time keeps the selected segment.
    FPicker->SetMarkiereNr(3);
    FPicker->SetZeit(Time(1, 2, 3));
    EXPECT_EQ(Shown(*FPicker), "01:02:[03] ");
}

TEST_F(TimePicker, ATextThatDoesNotReadAsATimeGivesMinZeit)
{
    FPicker->MinZeit = Time(6, 30);
    FPicker->SetZeit(Time(12, 34));
    // "12:ab " does not read as a time, so Zeit falls back to MinZeit, 06:30:00, not to the 12:34
    // set before.
    FPicker->setText(QStringLiteral("12:ab "));
    EXPECT_EQ(TimeText(FPicker->Zeit()), "06:30:00");
}

TEST_F(TimePicker, NewPickerShowsTheClocksTimeWithTheHoursSelected)
{
    // The injected clock is read only while the picker is built, and it is reset with an empty
    // function right after so later code uses the real clock.
    Clock::SetNowFunction([] { return EncodeDateTime(2026, 3, 10, 10, 15, 30); });
    TTimePicker picker(FWindow.get());
    Clock::SetNowFunction({});
    EXPECT_EQ(Shown(picker), "[10]:15 ");
    EXPECT_EQ(picker.MarkiereNr(), 1);
    EXPECT_FALSE(picker.SekundenAnzeigen());
    EXPECT_EQ(TimeText(picker.MinZeit), "00:00:00");
    EXPECT_EQ(TimeText(picker.MaxZeit), "23:59:59");
}

TEST_F(TimePicker, SwitchingSecondsOffInTheSecondsMakesTheMinutesCurrent)
{
    FPicker->SetSekundenAnzeigen(true);
    FPicker->SetZeit(Time(12, 34, 56));
    FPicker->SetMarkiereNr(3);
    // Turning the seconds off moves the selection from segment 3 to segment 2 and drops the 56
    // seconds. Turning them back on shows ":00" and keeps the minutes selected.
    FPicker->SetSekundenAnzeigen(false);
    EXPECT_EQ(FPicker->MarkiereNr(), 2);
    EXPECT_EQ(Shown(*FPicker), "12:[34] ");
    EXPECT_EQ(TimeText(FPicker->Zeit()), "12:34:00");
    FPicker->SetSekundenAnzeigen(true);
    EXPECT_EQ(Shown(*FPicker), "12:[34]:00 ");
}

TEST_F(TimePicker, SwitchingSecondsKeepsATypedValue)
{
    FPicker->SetZeit(Time(12, 34));
    Type(FPicker, "9");
    // Switching the seconds completes the pending "9" as 09 instead of losing it.
    FPicker->SetSekundenAnzeigen(true);
    EXPECT_EQ(Shown(*FPicker), "[09]:34:00 ");
}

TEST_F(TimePicker, MarkiereNrIsClampedAndOnlyAChangeValidates)
{
    FPicker->SetZeit(Time(12, 34));
    // With two segments, 7 is clamped to 2 and -3 to 1.
    FPicker->SetMarkiereNr(7);
    EXPECT_EQ(FPicker->MarkiereNr(), 2);
    EXPECT_EQ(Shown(*FPicker), "12:[34] ");
    FPicker->SetMarkiereNr(-3);
    EXPECT_EQ(FPicker->MarkiereNr(), 1);
    Type(FPicker, "4");
    // Selecting the segment that is already current does not complete the pending "4"; only a move
    // to another segment turns it into 04.
    FPicker->SetMarkiereNr(1);
    EXPECT_EQ(Shown(*FPicker), "4|_:34 ");
    FPicker->SetMarkiereNr(2);
    EXPECT_EQ(Shown(*FPicker), "04:[34] ");
}

// Geometry and the spin arrows -----------------------------------------------------------------

TEST_F(TimePicker, WidthCountsTheArrowsBesideTheField)
{
    // Width and SetWidth count the arrows, while QWidget::width is the field alone; the arrows sit
    // to its right as a child of the window, at the same top and height, and never take focus.
    FPicker->SetWidth(100);
    const QRect arrows = FPicker->UpDown()->geometry();
    EXPECT_EQ(FPicker->Width(), 100);
    EXPECT_EQ(FPicker->width(), 100 - arrows.width());
    EXPECT_GT(arrows.width(), 0);
    EXPECT_EQ(arrows.left(), FPicker->geometry().right() + 1);
    EXPECT_EQ(arrows.top(), FPicker->y());
    EXPECT_EQ(arrows.height(), FPicker->height());
    EXPECT_EQ(FPicker->UpDown()->parentWidget(), FWindow.get());
    EXPECT_EQ(FPicker->UpDown()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(FPicker->UpDown()->UpButton()->focusPolicy(), Qt::NoFocus);
}

TEST_F(TimePicker, PlacingTheFieldMovesTheArrowsAndShowsTheStoredTime)
{
    FPicker->SetZeit(Time(12, 34));
    FPicker->SetMarkiereNr(2);
    // A pending 5 in the minutes; the text shown after SetTop is "12:[34] ", not 05, so placing
    // the field shows the stored time again and drops the digit.
    Type(FPicker, "5");
    FPicker->SetTop(40);
    EXPECT_EQ(FPicker->Top(), 40);
    EXPECT_EQ(FPicker->UpDown()->y(), 40);
    EXPECT_EQ(Shown(*FPicker), "12:[34] ");
    Type(FPicker, "5");
    FPicker->SetLeft(30);
    EXPECT_EQ(FPicker->Left(), 30);
    EXPECT_EQ(FPicker->UpDown()->x(), FPicker->geometry().right() + 1);
    EXPECT_EQ(Shown(*FPicker), "12:[34] ");
    // Bounds also makes the hours current again, not only the position and width.
    FPicker->Bounds(5, 6, 150);
    EXPECT_EQ(FPicker->geometry().topLeft(), QPoint(6, 5));
    EXPECT_EQ(FPicker->Width(), 150);
    EXPECT_EQ(FPicker->MarkiereNr(), 1);
    EXPECT_EQ(Shown(*FPicker), "[12]:34 ");
}

TEST_F(TimePicker, HeightFollowsTheFont)
{
    QFont font(QStringLiteral("Arial"), 28);
    FPicker->setFont(font);
    // The height comes from the font's line height plus 8, and the arrows take the same height.
    EXPECT_EQ(FPicker->height(), QFontMetrics(font).height() + 8);
    EXPECT_EQ(FPicker->UpDown()->height(), FPicker->height());
}

TEST_F(TimePicker, ArrowsStepTheCurrentSegment)
{
    ShowActive();
    FPicker->SetZeit(Time(12, 59));
    FPicker->SetMarkiereNr(2);
    // The up arrow wraps 59 to 00 without carrying into the hours; two clicks on the down arrow
    // then give 58.
    QTest::mouseClick(FPicker->UpDown()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Shown(*FPicker), "12:[00] ");
    QTest::mouseClick(FPicker->UpDown()->DownButton(), Qt::LeftButton);
    QTest::mouseClick(FPicker->UpDown()->DownButton(), Qt::LeftButton);
    EXPECT_EQ(Shown(*FPicker), "12:[58] ");
}

TEST_F(TimePicker, ArrowsShowAndHideWithTheField)
{
    ShowActive();
    EXPECT_TRUE(FPicker->UpDown()->isVisible());
    // The arrows are a separate widget, yet they hide, show and turn disabled together with the
    // field.
    FPicker->hide();
    EXPECT_FALSE(FPicker->UpDown()->isVisible());
    FPicker->show();
    EXPECT_TRUE(FPicker->UpDown()->isVisible());
    FPicker->setEnabled(false);
    EXPECT_FALSE(FPicker->UpDown()->isEnabled());
}

TEST_F(TimePicker, PickerWithoutOwnerHasNoArrowWindow)
{
    // Without an owner the picker is a top-level window of its own and its arrows have no parent
    // window, so they stay hidden when it is shown; it still has an accessibility interface.
    TTimePicker picker(nullptr);
    picker.show();
    EXPECT_FALSE(picker.UpDown()->isVisible());
    EXPECT_NE(QAccessible::queryAccessibleInterface(&picker), nullptr);
}

// Focus and mouse ------------------------------------------------------------------------------

TEST_F(TimePicker, EnteringTheFieldMakesTheHoursCurrent)
{
    ShowActive();
    FPicker->SetZeit(Time(12, 34));
    FPicker->SetMarkiereNr(2);
    // The minutes were current, but entering the field with Backtab selects the hours again.
    FOther->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(FOther, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(FPicker->hasFocus());
    EXPECT_EQ(Shown(*FPicker), "[12]:34 ");
}

TEST_F(TimePicker, LeavingValidatesAndTheSelectionStaysForTheReturn)
{
    ShowActive();
    FPicker->SetZeit(Time(12, 34));
    FPicker->setFocus(Qt::TabFocusReason);
    Type(FPicker, "9");
    // Tab completes the pending "9" as 09; the hours selection is kept and is still there after
    // Backtab brings the focus back.
    QTest::keyClick(FPicker, Qt::Key_Tab);
    ASSERT_TRUE(FOther->hasFocus());
    EXPECT_EQ(Shown(*FPicker), "[09]:34 ");
    QTest::keyClick(FOther, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(FPicker->hasFocus());
    EXPECT_EQ(Shown(*FPicker), "[09]:34 ");
}

TEST_F(TimePicker, TabOutOfAnEmptiedSegmentRestoresIt)
{
    ShowActive();
    FPicker->SetZeit(Time(12, 34));
    FPicker->setFocus(Qt::TabFocusReason);
    // Leaving an emptied minutes segment with Tab brings back the old value 34.
    Type(FPicker, ">B");
    QTest::keyClick(FPicker, Qt::Key_Tab);
    EXPECT_EQ(Shown(*FPicker), "12:[34] ");
}

TEST_F(TimePicker, ClickSelectsTheSegmentUnderTheMouse)
{
    ShowActive();
    FPicker->SetSekundenAnzeigen(true);
    FPicker->SetZeit(Time(12, 34, 56));
    struct {
        int position;
        const char* shown;
    } const clicks[] = {{4, "12:[34]:56 "}, {7, "12:34:[56] "}, {1, "[12]:34:56 "}, {9, "12:34:[56] "}};
    for (const auto& click : clicks) {
        QTest::mouseClick(FPicker, Qt::LeftButton, {}, PointAtPosition(*FPicker, click.position));
        EXPECT_EQ(Shown(*FPicker), click.shown) << click.position;
    }
    // Without seconds, behind the minutes means the minutes.
    FPicker->SetSekundenAnzeigen(false);
    FPicker->SetMarkiereNr(1);
    // In "12:34 " position 6 lies behind the minutes, so the click selects the minutes.
    QTest::mouseClick(FPicker, Qt::LeftButton, {}, PointAtPosition(*FPicker, 6));
    EXPECT_EQ(Shown(*FPicker), "12:[34] ");
}

TEST_F(TimePicker, DigitAfterAClickBeforeTheSeparatorIsDroppedWithoutABeep)
{
    ShowActive();
    FPicker->SetZeit(Time(12, 34));
    // Position 2 lies just before the colon: the click leaves a caret there, not a selected
    // segment.
    QTest::mouseClick(FPicker, Qt::LeftButton, {}, PointAtPosition(*FPicker, 2));
    EXPECT_EQ(Shown(*FPicker), "12|:34 ");
    TBeepCounter beeps;
    // With the caret before the colon, the digit is dropped without a beep and the minutes become
    // selected.
    Type(FPicker, "5");
    EXPECT_EQ(Shown(*FPicker), "12:[34] ");
    EXPECT_EQ(beeps.Count(), 0);
}

TEST_F(TimePicker, MouseSelectionOverASegmentBorderKeepsTheTextsShape)
{
    ShowActive();
    FPicker->SetZeit(Time(12, 34));
    // Drag from inside the hours into the minutes.
    QTest::mousePress(FPicker, Qt::LeftButton, {}, PointAtPosition(*FPicker, 1));
    // Sent as an event because a plain mouse move carries no pressed button, and the drag needs
    // the left button held down.
    QMouseEvent move(QEvent::MouseMove, PointAtPosition(*FPicker, 4), FPicker->mapToGlobal(PointAtPosition(*FPicker, 4)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(FPicker, &move);
    QTest::mouseRelease(FPicker, Qt::LeftButton, {}, PointAtPosition(*FPicker, 4));
    // On release a selection across the border snaps back to the whole hours segment.
    EXPECT_EQ(Shown(*FPicker), "[12]:34 ");
    Type(FPicker, "5");
    EXPECT_EQ(Shown(*FPicker), "5|_:34 ");
    // A part of one segment.
    FPicker->setSelection(4, 1);
    QTest::mouseRelease(FPicker, Qt::LeftButton, {}, PointAtPosition(*FPicker, 4));
    // A release over part of the minutes selects the whole segment and completes the pending 5 as
    // 05.
    EXPECT_EQ(Shown(*FPicker), "05:[34] ");
}

TEST_F(TimePicker, MouseSelectionOfExactlyAnotherSegmentChangesNoTime)
{
    ShowActive();
    FPicker->SetZeit(Time(19, 36));
    EXPECT_EQ(Shown(*FPicker), "[19]:36 ");
    // Dragged exactly over the minutes while the hours are current: the minutes become current,
    // and neither segment is checked against the other one's limit.
    FPicker->setSelection(3, 2);
    QTest::mouseRelease(FPicker, Qt::LeftButton, {}, PointAtPosition(*FPicker, 5));
    EXPECT_EQ(Shown(*FPicker), "19:[36] ");
    EXPECT_EQ(TimeText(FPicker->Zeit()), "19:36:00");
    // And back over the hours from the minutes.
    FPicker->setSelection(0, 2);
    QTest::mouseRelease(FPicker, Qt::LeftButton, {}, PointAtPosition(*FPicker, 1));
    EXPECT_EQ(Shown(*FPicker), "[19]:36 ");
    EXPECT_EQ(TimeText(FPicker->Zeit()), "19:36:00");
}

// Screen reader --------------------------------------------------------------------------------

TEST_F(TimePicker, ScreenReaderSeesOneSpinButtonPerSegmentAndTheCurrentOneFocused)
{
    ShowActive();
    FPicker->SetZeit(Time(12, 34));
    // Selects the minutes before the accessibility interfaces are queried, so the focus checks
    // below refer to the minutes.
    Type(FPicker, ">");
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(FPicker);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::Grouping);
    EXPECT_EQ(field->text(QAccessible::Name).toStdString(), "Zeit");
    // The description is the time without the trailing blank of the field's text.
    EXPECT_EQ(field->text(QAccessible::Description).toStdString(), "12:34");
    // No text of its own: a screen reader hears no replaced or selected text.
    EXPECT_EQ(field->textInterface(), nullptr);
    ASSERT_EQ(field->childCount(), 2);
    QAccessibleInterface* hours = field->child(0);
    QAccessibleInterface* minutes = field->child(1);
    ASSERT_TRUE(hours && minutes);
    // Asking for the same child again returns the same interface pointer, so the child interfaces
    // are reused and not rebuilt on each query.
    EXPECT_EQ(field->child(1), minutes);
    EXPECT_EQ(hours->role(), QAccessible::SpinBox);
    EXPECT_EQ(hours->text(QAccessible::Name).toStdString(), "Stunden");
    EXPECT_EQ(minutes->text(QAccessible::Name).toStdString(), "Minuten");
    EXPECT_EQ(minutes->text(QAccessible::Description).toStdString(), "12:34");
    EXPECT_EQ(hours->valueInterface()->currentValue().toInt(), 12);
    EXPECT_EQ(minutes->valueInterface()->currentValue().toInt(), 34);
    EXPECT_EQ(minutes->valueInterface()->maximumValue().toInt(), 59);
    EXPECT_EQ(hours->valueInterface()->maximumValue().toInt(), 23);
    // The selected segment is the focused child, so a screen reader reads the minutes.
    EXPECT_TRUE(minutes->state().focused);
    EXPECT_FALSE(hours->state().focused);
    EXPECT_EQ(field->focusChild(), minutes);

    // Each digit's result, and an emptied segment reads as such.
    Type(FPicker, "<7");
    EXPECT_EQ(hours->valueInterface()->currentValue().toInt(), 7);
    EXPECT_EQ(hours->textInterface()->text(0, hours->textInterface()->characterCount()).toStdString(), "7");
    Type(FPicker, "B");
    EXPECT_FALSE(hours->valueInterface()->currentValue().isValid());
    // An emptied segment has no valid value and reads as the text "leer".
    EXPECT_EQ(hours->textInterface()->text(0, hours->textInterface()->characterCount()).toStdString(), "leer");

    FPicker->SetSekundenAnzeigen(true);
    // Switching the seconds on adds a third child right away.
    EXPECT_EQ(field->childCount(), 3);
    EXPECT_EQ(field->child(2)->text(QAccessible::Name).toStdString(), "Sekunden");
}

TEST_F(TimePicker, ALabelNamesTheField)
{
    auto* label = new QLabel(QStringLiteral("&Uhrzeit:"), FWindow.get());
    label->setBuddy(FPicker);
    // With the accessible name cleared, the buddy label supplies the name without its ampersand.
    FPicker->setAccessibleName(QString());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(FPicker)->text(QAccessible::Name).toStdString(), "Uhrzeit:");
}
