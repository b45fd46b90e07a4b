/*
 * Checks TVolumeDlg through its volume field, its buttons, the sample it plays, the label it
 * speaks and its layout. The VolumeDlgTest fixture holds the owner widget, a standard sound on a
 * loopback device whose rendered level the tests read back, a speech recorder and a program look;
 * Open builds a dialog from these, sets its volume and shows it active. Each change in the field
 * is expected to play the standard sound at the new volume, while the program volume kept in
 * FSound.Sound stays unchanged. VolumeKeys presses one key from a start value and checks both
 * Volume and the field's text.
 */
#include "VolumeFontTestSupport.h"

#include "audio/LxPlayer.h"
#include "common/FontMetrics.h"
#include "dialogs/ProgramLook.h"
#include "dialogs/VolumeDlgC.h"
#include "dialogs/VolumeEdit.h"
#include "schedule/ProgramValues.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace VolumeFontTest;

namespace {

// The dialog as the main window opens it: owner, volume from the settings, shown and active, with
// the program's font, the standard sound on the loopback device and a recording screen reader.
class VolumeDlgTest : public testing::Test {
protected:
    // Every test starts from the same font; the layout test replaces it for its own runs.
    VolumeDlgTest() { FLook.MainFont.Font = QFont(QStringLiteral("DejaVu Sans"), 12); }

    // Opens the dialog at AVolume; nothing may sound until it shows.
    std::unique_ptr<TVolumeDlg> Open(int AVolume)
    {
        // FSprachausgabe may be nullptr when a test clears it before calling Open.
        auto dlg = std::make_unique<TVolumeDlg>(&FOwner, FSound.Sound, FLook, FSprachausgabe);
        dlg->SetVolume(AVolume);
        // EXPECT instead of ASSERT because gtest's fatal assertions only work in functions
        // returning void.
        EXPECT_TRUE(ShowActive(*dlg));
        return dlg;
    }

    // Sends the key straight to the volume field, whichever widget has the focus.
    static void Press(TVolumeDlg& ADlg, Qt::Key AKey) { QTest::keyClick(ADlg.LeVolume, AKey); }

    TStandardSoundOnLoopback FSound;
    TSpeechRecorder FSpeech;
    TProgramLook FLook;
    // Points at the facade of FSpeech, which is declared earlier, so it exists when this
    // initialiser runs.
    TSprachausgabe* FSprachausgabe = &FSpeech.Facade();
    QWidget FOwner;
};

struct TKeyCase {
    const char* Name;
    int Start;
    Qt::Key Key;
    int Expected;
};

void PrintTo(const TKeyCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class VolumeKeys : public VolumeDlgTest, public testing::WithParamInterface<TKeyCase> {};

std::string KeyCaseName(const testing::TestParamInfo<TKeyCase>& AInfo)
{
    return AInfo.param.Name;
}

} // namespace

TEST_P(VolumeKeys, MoveTheNumberWithinOneToHundred)
{
    const TKeyCase& c = GetParam();
    auto dlg = Open(c.Start);
    Press(*dlg, c.Key);
    EXPECT_EQ(dlg->Volume(), c.Expected);
    EXPECT_EQ(dlg->LeVolume->text(), QString::number(c.Expected));
}

// Home goes to 100 and End to 1. The steps stop at the ends, so 95 plus Page Up gives 100 and 5
// plus Page Down gives 1; digits and editing keys change nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumeKeys,
    testing::Values(TKeyCase{"UpAddsOne", 50, Qt::Key_Up, 51}, TKeyCase{"DownTakesOne", 50, Qt::Key_Down, 49},
                    TKeyCase{"PageUpAddsTen", 50, Qt::Key_PageUp, 60}, TKeyCase{"PageDownTakesTen", 50, Qt::Key_PageDown, 40},
                    TKeyCase{"PageUpStopsAtHundred", 95, Qt::Key_PageUp, 100},
                    TKeyCase{"PageDownStopsAtOne", 5, Qt::Key_PageDown, 1}, TKeyCase{"HomeIsHundred", 1, Qt::Key_Home, 100},
                    TKeyCase{"HomeAtHundredStays", 100, Qt::Key_Home, 100}, TKeyCase{"EndIsOne", 100, Qt::Key_End, 1},
                    TKeyCase{"EndFromTheMiddle", 37, Qt::Key_End, 1}, TKeyCase{"UpAtHundredStays", 100, Qt::Key_Up, 100},
                    TKeyCase{"DownAtOneStays", 1, Qt::Key_Down, 1}, TKeyCase{"DigitChangesNothing", 50, Qt::Key_7, 50},
                    TKeyCase{"BackspaceChangesNothing", 50, Qt::Key_Backspace, 50},
                    TKeyCase{"DeleteChangesNothing", 50, Qt::Key_Delete, 50}),
    KeyCaseName);

TEST_F(VolumeDlgTest, TypedDigitsAndTheSpinArrowsOfAReadOnlyField)
{
    auto dlg = Open(50);
    QTest::keyClicks(dlg->LeVolume, QStringLiteral("99"));
    // The field is read-only, so the typed "99" is ignored.
    EXPECT_EQ(dlg->LeVolume->text(), QStringLiteral("50"));
    // The arrows still step by one although the field is read-only.
    dlg->LeVolume->stepUp();
    // stepUp still worked on the read-only field, raising 50 to 51.
    EXPECT_TRUE(dlg->LeVolume->isReadOnly());
    EXPECT_EQ(dlg->Volume(), 51);
    EXPECT_TRUE(dlg->LeVolume->stepEnabled() & QAbstractSpinBox::StepUpEnabled);
    dlg->SetVolume(100);
    // At 100 only stepping down stays enabled.
    EXPECT_FALSE(dlg->LeVolume->stepEnabled() & QAbstractSpinBox::StepUpEnabled);
    EXPECT_TRUE(dlg->LeVolume->stepEnabled() & QAbstractSpinBox::StepDownEnabled);
}

TEST_F(VolumeDlgTest, NothingSoundsBeforeShowingThenEachChangePlaysTheStandardSoundAtTheNewVolume)
{
    FSound.Sound.Volume = 50;
    TVolumeDlg dlg(&FOwner, FSound.Sound, FLook, FSprachausgabe);
    // Setting the volume before the dialog shows must play nothing.
    dlg.SetVolume(FSound.Sound.Volume);
    EXPECT_EQ(dlg.LeVolume->text(), QStringLiteral("50"));
    EXPECT_FLOAT_EQ(FSound.RenderedLevel(), 0.0f);
    ASSERT_TRUE(ShowActive(dlg));
    EXPECT_FLOAT_EQ(FSound.RenderedLevel(), 0.0f) << "showing plays nothing";

    Press(dlg, Qt::Key_Up);
    EXPECT_EQ(dlg.LeVolume->text(), QStringLiteral("51"));
    EXPECT_EQ(dlg.Player->MainPlayerStatus(), TPlayerStatus::psPlay);
    EXPECT_EQ(dlg.Player->MainAudioFile()->Pfad, FSound.Sound.StandardSoundPath());
    // The rendered level grows in proportion to the volume: at 51 it is kLevel times 0.51.
    EXPECT_NEAR(FSound.RenderedLevel(), TStandardSoundOnLoopback::kLevel * 0.51f, 1e-4);

    // A new change replaces the running sample.
    Press(dlg, Qt::Key_PageDown);
    // Page Down takes 51 to 41, and the new sample replaces the running one, so the level drops to
    // kLevel times 0.41.
    EXPECT_NEAR(FSound.RenderedLevel(), TStandardSoundOnLoopback::kLevel * 0.41f, 1e-4);
    Press(dlg, Qt::Key_Home);
    EXPECT_NEAR(FSound.RenderedLevel(), TStandardSoundOnLoopback::kLevel * 1.0f, 1e-4);
    EXPECT_EQ(FSound.Sound.Volume, 50) << "the dialog never sets the volume of the program";
}

TEST_F(VolumeDlgTest, AStepPastTheEndChangesNothingAndPlaysNothing)
{
    auto dlg = Open(100);
    Press(*dlg, Qt::Key_Up);
    // A step past 100 changes nothing, so the player is never started and stays at psNone.
    EXPECT_EQ(dlg->Player->MainPlayerStatus(), TPlayerStatus::psNone);
    EXPECT_FLOAT_EQ(FSound.RenderedLevel(), 0.0f);
}

TEST_F(VolumeDlgTest, LeavingTheFieldStopsTheSampleAndComingBackSpeaksAgain)
{
    auto dlg = Open(50);
    ASSERT_EQ(FSpeech.Spoken(), QStringList{QStringLiteral("Lautstärke:")});
    Press(*dlg, Qt::Key_Up);
    ASSERT_GT(FSound.RenderedLevel(), 0.0f);

    // Leaving the field with Tab stops the sample.
    QTest::keyClick(dlg->LeVolume, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), dlg->LeVolume);
    EXPECT_EQ(dlg->Player->MainPlayerStatus(), TPlayerStatus::psStop);
    EXPECT_FLOAT_EQ(FSound.RenderedLevel(), 0.0f);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), dlg->LeVolume);
    // Returning with Backtab speaks the label a second time, and neither utterance interrupts
    // other speech.
    EXPECT_EQ(FSpeech.Spoken(), (QStringList{QStringLiteral("Lautstärke:"), QStringLiteral("Lautstärke:")}));
    EXPECT_FALSE(FSpeech.AnyInterrupting());
}

TEST_F(VolumeDlgTest, AnotherWindowInBetweenNeitherStopsNorSpeaksAgain)
{
    auto dlg = Open(50);
    Press(*dlg, Qt::Key_Up);
    QWidget other;
    ASSERT_TRUE(ShowActive(other));
    // Switching to another window and back does not count as leaving the field: the sample keeps
    // playing and nothing more is spoken.
    ASSERT_TRUE(ShowActive(*dlg));
    EXPECT_EQ(dlg->Player->MainPlayerStatus(), TPlayerStatus::psPlay);
    EXPECT_EQ(FSpeech.Spoken().size(), 1);
}

TEST_F(VolumeDlgTest, CancelAndOkStopTheSampleAndLeaveTheProgramVolumeToTheCaller)
{
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        FSound.Sound.Volume = 50;
        auto dlg = Open(FSound.Sound.Volume);
        Press(*dlg, Qt::Key_Up);
        Press(*dlg, Qt::Key_PageUp);
        ASSERT_GT(FSound.RenderedLevel(), 0.0f);
        // Both buttons close the dialog and stop the sample; Volume reports 50 + 1 + 10 = 61, and
        // the caller's volume stays 50.
        QTest::mouseClick(ok ? dlg->Button1 : dlg->Button2, Qt::LeftButton);
        EXPECT_EQ(dlg->result(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->Player->MainPlayerStatus(), TPlayerStatus::psStop);
        EXPECT_FLOAT_EQ(FSound.RenderedLevel(), 0.0f);
        EXPECT_EQ(FSound.Sound.Volume, 50);
        EXPECT_EQ(dlg->Volume(), 61);
    }
}

TEST_F(VolumeDlgTest, EscapeClosesWithCancelAndEnterWithOk)
{
    auto dlg = Open(50);
    QTest::keyClick(dlg->LeVolume, Qt::Key_Escape);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    // Assigning a new dialog deletes the one closed with Escape before Return is tried on the new
    // one.
    dlg = Open(50);
    QTest::keyClick(dlg->LeVolume, Qt::Key_Return);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

TEST_F(VolumeDlgTest, WithoutScreenReaderFacadeNothingIsSpokenAndAllWorks)
{
    // With no speech facade the dialog still steps and plays, and the recorder hears nothing.
    FSprachausgabe = nullptr;
    auto dlg = Open(50);
    Press(*dlg, Qt::Key_Up);
    EXPECT_EQ(dlg->Volume(), 51);
    EXPECT_TRUE(FSpeech.Spoken().isEmpty());
}

TEST_F(VolumeDlgTest, CaptionsAndAccessibleNames)
{
    auto dlg = Open(50);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Lautstärke der Sounds"));
    EXPECT_EQ(dlg->LeVolumeLabel->text(), QStringLiteral("&Lautstärke:"));
    EXPECT_EQ(dlg->LeVolumeLabel->buddy(), dlg->LeVolume);
    EXPECT_TRUE(dlg->Button1->isDefault());

    // The accessible names come without the label's colon and ampersand.
    struct {
        QWidget* Control;
        QString Name;
        QAccessible::Role Role;
    } const expected[] = {
        {dlg->LeVolume, QStringLiteral("Lautstärke"), QAccessible::SpinBox},
        {dlg->Button1, QStringLiteral("OK"), QAccessible::Button},
        {dlg->Button2, QStringLiteral("Abbrechen"), QAccessible::Button},
    };
    for (const auto& e : expected) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(e.Control);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), e.Name);
        EXPECT_EQ(face->role(), e.Role) << e.Name.toStdString();
    }
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(dlg->LeVolume);
    ASSERT_NE(field->valueInterface(), nullptr);
    EXPECT_EQ(field->valueInterface()->currentValue().toInt(), 50);
}

TEST_F(VolumeDlgTest, LayoutFromTheProgramFontAtTwelveAndTwentyEightPoints)
{
    for (const int size : {12, 28}) {
        SCOPED_TRACE(size);
        FLook.MainFont.Font = QFont(QStringLiteral("Arial"), size);
        auto dlg = Open(50);
        const QFont& font = FLook.MainFont.Font;
        // w is the caption width of "AbbrechenMM". Worked example with w = 100: the buttons stand
        // at x 50 and 200, the second ends at 300, and the dialog is 350 wide, leaving margins of
        // 50 on both sides.
        const int w = MeasureCaptionWidth(&font, QStringLiteral("AbbrechenMM"));
        const int h = MeasureTextHeight(&font);
        EXPECT_EQ(dlg->Button1->width(), w);
        EXPECT_EQ(dlg->Button2->width(), w);
        EXPECT_EQ(dlg->Button1->height(), h + 12);
        EXPECT_EQ(dlg->LeVolume->height(), h + 8);
        EXPECT_EQ(dlg->LeVolume->y(), 10);
        EXPECT_EQ(dlg->LeVolume->width(),
                  MeasureCaptionWidth(&font, QStringLiteral("MMM")) + dlg->LeVolume->SpinArrowsWidth());
        EXPECT_EQ(dlg->Button1->y(), 10 + h + 8 + 10);
        EXPECT_EQ(dlg->Button2->y(), dlg->Button1->y());
        EXPECT_EQ(dlg->Button1->x(), w / 2);
        EXPECT_EQ(dlg->Button2->x(), 2 * (w / 2) + w);
        EXPECT_EQ(dlg->width(), 2 * (w / 2) + w + w + w / 2);
        EXPECT_EQ(dlg->height(), dlg->Button1->y() + h + 12 + 10);
        // The label stands whole to the left of the field, centred with it.
        const QRect label = dlg->LeVolumeLabel->geometry();
        EXPECT_GE(label.width(), MeasureTextWidth(&font, QStringLiteral("Lautstärke:")));
        EXPECT_GE(label.left(), 0);
        // Leer is the gap between the label and the field.
        EXPECT_EQ(label.right() + 1 + Leer, dlg->LeVolume->x());
        EXPECT_LE(dlg->LeVolume->geometry().right(), dlg->width() - 1);
        // The left margin of the label equals the right margin of the field within one pixel, so
        // label and field are centred as a pair.
        EXPECT_NEAR(label.left(), dlg->width() - 1 - dlg->LeVolume->geometry().right(), 1);
        EXPECT_EQ(dlg->LeVolumeLabel->font().pointSize(), size);
        EXPECT_EQ(dlg->LeVolume->font().pointSize(), size);
        // Closes the dialog before the next font size builds a new one.
        dlg->reject();
    }
}

TEST_F(VolumeDlgTest, CentredOverItsOwner)
{
    FOwner.setGeometry(100, 100, 900, 700);
    FOwner.show();
    auto dlg = Open(50);
    const QRect owner = FOwner.frameGeometry();
    const QRect mine = dlg->frameGeometry();
    // The frame geometries are compared, so the window frames count when centring on the owner.
    EXPECT_EQ(mine.left(), owner.left() + (owner.width() - mine.width()) / 2);
    EXPECT_EQ(mine.top(), owner.top() + (owner.height() - mine.height()) / 2);
}

TEST_F(VolumeDlgTest, ClickingTheLabelOrItsAcceleratorEntersTheField)
{
    auto dlg = Open(50);
    for (const bool click : {true, false}) {
        dlg->Button2->setFocus();
        // Clears the recorder so that each pass expects exactly one spoken label.
        FSpeech.Clear();
        if (click)
            QTest::mouseClick(dlg->LeVolumeLabel, Qt::LeftButton);
        else
            QTest::keyClick(dlg.get(), Qt::Key_L, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), dlg->LeVolume) << (click ? "click" : "Alt+L");
        EXPECT_EQ(FSpeech.Spoken(), QStringList{QStringLiteral("Lautstärke:")});
    }
}
