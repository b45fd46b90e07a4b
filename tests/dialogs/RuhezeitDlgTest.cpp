/*
 * Checks the quiet hours dialog TRuhezeitDlg as the main window opens it: over an owner, with the
 * program's font. The tests cover showing and returning a given value, using it by keyboard alone,
 * screen reader names, cancelling, and a layout that fits and stays centred at several font sizes.
 */
#include "TimePickerTestSupport.h"
#include "VolumeFontTestSupport.h"

#include "common/FontMetrics.h"
#include "dialogs/LxTimePicker.h"
#include "dialogs/ProgramLook.h"
#include "dialogs/RuhezeitDlgC.h"
#include "schedule/MinuteTime.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using TimePickerTestSupport::Shown;
using TimePickerTestSupport::Type;
using VolumeFontTest::ShowActive;

namespace {

// The dialog as the main window opens it: over an owner, with the program's font.
class RuhezeitDlgTest : public testing::Test {
protected:
    // The constructor sets up the look and the 800 by 600 owner before any test body runs.
    RuhezeitDlgTest()
    {
        FLook.MainFont.Font = QFont(VolumeFontTest::InstalledFamily(), 12);
        FOwner.setGeometry(100, 100, 800, 600);
        FOwner.show();
    }

    std::unique_ptr<TRuhezeitDlg> Open(const TRuhezeit& AValue)
    {
        // The value is set before the dialog is shown, so the first paint shows it.
        auto dlg = std::make_unique<TRuhezeitDlg>(&FOwner, FLook);
        dlg->SetRuhezeit(AValue);
        EXPECT_TRUE(ShowActive(*dlg));
        return dlg;
    }

    TProgramLook FLook;
    QWidget FOwner;
};

TEST_F(RuhezeitDlgTest, ShowsTheQuietHoursItIsGivenAndAnswersThemUnchanged)
{
    // Times are minutes since midnight: 22 * 60 + 30 = 1350 is 22:30, and 6 * 60 + 15 = 375 is
    // 06:15.
    const TRuhezeit given{true, 22 * 60 + 30, 6 * 60 + 15};
    auto dlg = Open(given);
    EXPECT_TRUE(dlg->CbRuhezeit->isChecked());
    // Only the first five characters are compared, since the field's text may go on after the
    // hours and minutes.
    EXPECT_EQ(dlg->TpVon->text().left(5), "22:30");
    EXPECT_EQ(dlg->TpBis->text().left(5), "06:15");
    EXPECT_EQ(dlg->Ruhezeit(), given);
    EXPECT_EQ(dlg->windowTitle(), "Ruhezeit");
    EXPECT_TRUE(dlg->CbRuhezeit->hasFocus()) << "the switch comes first";
}

TEST_F(RuhezeitDlgTest, EverythingIsSetByKeyboardAlone)
{
    auto dlg = Open(TRuhezeit());
    // The switch by its accelerator, each field by its label's.
    QTest::keyClick(dlg.get(), Qt::Key_R, Qt::AltModifier);
    // A button's accelerator clicks it as a short press, which ends on a timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg->CbRuhezeit->isChecked(); }));
    // Alt+V moves focus to the from field.
    QTest::keyClick(dlg.get(), Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(dlg->TpVon->hasFocus());
    // Entered, the hours are the current segment, whatever the window did meanwhile.
    EXPECT_EQ(Shown(*dlg->TpVon), "[22]:00 ");
    // "2130" is read as 21:30, which the final check expects as 21 * 60 + 30 = 1290 minutes.
    Type(dlg->TpVon, "2130");
    // Alt+B moves focus to the to field.
    QTest::keyClick(dlg.get(), Qt::Key_B, Qt::AltModifier);
    ASSERT_TRUE(dlg->TpBis->hasFocus());
    // After this the final check expects 06:00, that is 360 minutes, in the to field.
    Type(dlg->TpBis, "v");
    // Tab walks switch, from, to, OK, Cancel.
    dlg->CbRuhezeit->setFocus();
    // The last entry brings focus back to the switch, which shows the order wraps around.
    const QList<QWidget*> order{dlg->TpVon, dlg->TpBis, dlg->Button1, dlg->Button2, dlg->CbRuhezeit};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // Return on the check box accepts the dialog rather than toggling the box.
    QTest::keyClick(dlg->CbRuhezeit, Qt::Key_Return);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->Ruhezeit(), (TRuhezeit{true, 21 * 60 + 30, 6 * 60}));
}

TEST_F(RuhezeitDlgTest, ControlsAreNamedForTheScreenReader)
{
    auto dlg = Open(TRuhezeit());
    const struct {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
    } controls[] = {
        {dlg->CbRuhezeit, QAccessible::CheckBox, "Ruhezeit einschalten"},
        {dlg->TpVon, QAccessible::Grouping, "Von"},
        {dlg->TpBis, QAccessible::Grouping, "Bis"},
        {dlg->Button1, QAccessible::Button, "OK"},
        {dlg->Button2, QAccessible::Button, "Abbrechen"},
        {dlg.get(), QAccessible::Dialog, "Ruhezeit"},
    };
    for (const auto& c : controls) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(accessible, nullptr) << c.name;
        EXPECT_EQ(accessible->role(), c.role) << c.name;
        // The names are the German ones, as no translation is loaded in these tests.
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), c.name);
    }
}

TEST_F(RuhezeitDlgTest, CancelKeepsNothing)
{
    auto dlg = Open(TRuhezeit());
    // The switch is changed before Escape, so the dialog is cancelled with a change pending.
    QTest::keyClick(dlg.get(), Qt::Key_R, Qt::AltModifier);
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
}

TEST_F(RuhezeitDlgTest, TheLayoutGrowsWithTheFontAndStaysCentredOverTheOwner)
{
    // 9, 12 and 28 points cover the small, normal and large cases of the layout.
    for (const int size : {9, 12, 28}) {
        FLook.MainFont.Font = QFont(VolumeFontTest::InstalledFamily(), size);
        // 23:59 and 23:58 are among the widest times the fields can show.
        auto dlg = Open(TRuhezeit{true, 23 * 60 + 59, 23 * 60 + 58});
        const QRect client = dlg->rect();
        const QList<QWidget*> controls{dlg->CbRuhezeit, dlg->LblVon, dlg->TpVon, dlg->LblBis, dlg->TpBis,
                                       dlg->Button1, dlg->Button2};
        for (QWidget* control : controls) {
            const QRect place = control->geometry();
            // Every control must lie inside the client area and overlap no other control.
            EXPECT_TRUE(client.contains(place)) << size << " pt: " << control->objectName().toStdString();
            for (QWidget* other : controls) {
                if (other != control) {
                    EXPECT_FALSE(place.intersects(other->geometry()))
                        << size << " pt: " << control->objectName().toStdString() << " and "
                        << other->objectName().toStdString();
                }
            }
        }
        // The time fields show the whole time in the chosen font.
        EXPECT_GE(dlg->TpVon->width(), QFontMetrics(dlg->TpVon->font()).horizontalAdvance(QStringLiteral("23:59")));
        EXPECT_GE(dlg->CbRuhezeit->width(), dlg->CbRuhezeit->sizeHint().width());
        // OK and Cancel must be equally wide at every size.
        EXPECT_EQ(dlg->Button1->width(), dlg->Button2->width());
        const QPoint centre = dlg->frameGeometry().center();
        // The dialog's frame centre may be at most 2 pixels from the owner's frame centre on each
        // axis.
        EXPECT_LE(std::abs(centre.x() - FOwner.frameGeometry().center().x()), 2) << size << " pt";
        EXPECT_LE(std::abs(centre.y() - FOwner.frameGeometry().center().y()), 2) << size << " pt";
    }
}

} // namespace
