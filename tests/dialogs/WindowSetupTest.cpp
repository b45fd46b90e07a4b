/*
 * Checks the layout helpers that the dialogs use: button width from the longest caption plus "MM",
 * control heights per widget kind, how window fonts and colours reach content controls and
 * buttons, and the centring arithmetic for single dialogs and for the OK/Cancel pair. The final
 * tests place real windows to see that centring over an owner uses the main window when there is
 * no owner, and that the result stays inside the screen's work area.
 */
#include "dialogs/WindowSetup.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {
TFont Font(int APointSize)
{
    TFont font;
    font.Font = QFont(QStringLiteral("DejaVu Sans"), APointSize);
    // Read with its low byte as red: the colour tests below expect QColor(255, 0, 0) for 0x0000FF
    // and yellow for 0x00FFFF.
    font.Color = 0x0000FF;
    return font;
}
} // namespace

TEST(WindowSetup, ButtonsTakeTheWidthOfTheLongestCaptionWithMM)
{
    QDialog dialog;
    auto* ok = new QPushButton(QStringLiteral("O&K"), &dialog);
    auto* cancel = new QPushButton(QStringLiteral("&Abbrechen"), &dialog);
    const TFont font = Font(20);
    AssignButtonFont(ok, font);
    AssignButtonFont(cancel, font);
    // The common width comes from the longest caption with its '&' dropped and "MM" added; here
    // that is "Abbrechen", so "AbbrechenMM" is measured.
    const int w = SizeButtons({ok, cancel});
    EXPECT_EQ(w, MeasureCaptionWidth(&font.Font, QStringLiteral("AbbrechenMM")));
    EXPECT_EQ(ok->width(), w);
    EXPECT_EQ(cancel->width(), w);
    // A button is its font's text height plus 12 pixels.
    EXPECT_EQ(ok->height(), MeasureTextHeight(&font.Font) + 12);
}

TEST(WindowSetup, AmongEquallyLongCaptionsTheFirstWins)
{
    QDialog dialog;
    auto* first = new QPushButton(QStringLiteral("&Eins"), &dialog);
    auto* second = new QPushButton(QStringLiteral("Zw&ei"), &dialog);
    // Both captions have four characters once the '&' is gone, so whichever is listed first is
    // returned, without its '&'.
    EXPECT_EQ(LongestCaption({first, second}), QStringLiteral("Eins"));
    EXPECT_EQ(LongestCaption({second, first}), QStringLiteral("Zwei"));
}

TEST(WindowSetup, ControlKindsAndTheirHeights)
{
    QDialog dialog;
    const TFont font = Font(16);
    const int h = MeasureTextHeight(&font.Font);
    // Edits, spin boxes and check boxes get 8 pixels above the text height, push buttons 12;
    // labels and lists get the bare text height.
    EXPECT_EQ(MeasureControlHeight(font.Font, new QLineEdit(&dialog)), h + 8);
    EXPECT_EQ(MeasureControlHeight(font.Font, new QSpinBox(&dialog)), h + 8);
    EXPECT_EQ(MeasureControlHeight(font.Font, new QPushButton(&dialog)), h + 12);
    EXPECT_EQ(MeasureControlHeight(font.Font, new QCheckBox(&dialog)), h + 8);
    EXPECT_EQ(MeasureControlHeight(font.Font, new QLabel(&dialog)), h);
    EXPECT_EQ(MeasureControlHeight(font.Font, new QListWidget(&dialog)), h);
}

TEST(WindowSetup, ContentControlsTakeFontAndColoursButtonsOnlyTheFace)
{
    QDialog dialog;
    auto* label = new QLabel(QStringLiteral("&Zeit:"), &dialog);
    auto* list = new QListWidget(&dialog);
    auto* button = new QPushButton(QStringLiteral("O&K"), &dialog);
    TFont font = Font(18);
    font.Font.setBold(true);
    // The back colour 0x00FFFF becomes the yellow Base below, and the font colour 0x0000FF becomes
    // the red Text.
    AssignWindowFont(&dialog, font, 0x00FFFF);
    for (QWidget* content : {static_cast<QWidget*>(label), static_cast<QWidget*>(list)}) {
        EXPECT_EQ(content->font().pointSize(), 18);
        EXPECT_TRUE(content->font().bold());
        EXPECT_EQ(content->palette().color(QPalette::Base), QColor(255, 255, 0));
        EXPECT_EQ(content->palette().color(QPalette::Text), QColor(255, 0, 0));
    }
    // Buttons share family, size and boldness but not the text colour, so they keep their own
    // ButtonText.
    EXPECT_EQ(button->font().family(), font.Font.family());
    EXPECT_EQ(button->font().pointSize(), 18);
    EXPECT_TRUE(button->font().bold());
    EXPECT_NE(button->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
}

TEST(WindowSetup, CentringTruncatesTowardZero)
{
    // x = 100 + (400 - 200) / 2 = 200; y = 50 + (300 - 101) / 2 = 50 + 99 = 149, since 199 / 2
    // drops its half.
    EXPECT_EQ(CenteredPosition(QRect(100, 50, 400, 300), QSize(200, 101)), QPoint(200, 149));
    // A dialog larger than its owner: (100 - 301) / 2 is -100, not -101.
    EXPECT_EQ(CenteredPosition(QRect(0, 0, 100, 100), QSize(301, 301)), QPoint(-100, -100));
}

// The entry dialog leaves a button's width between OK and Abbrechen, the volume and quiet-hours
// dialogs half of one; either way the pair is centred, odd leftovers truncated.
TEST(WindowSetup, OkAndCancelAreCentredAsAPairWithTheirGap)
{
    // With both buttons 100 wide, the pair spans 200 + Gap. For 350 and 50, that is 250, so OK
    // starts at (350 - 250) / 2 = 50 and Cancel at 50 + 100 + 50 = 200. For 501 and 100, 201 / 2
    // still gives 100.
    struct TCase {
        int ClientWidth;
        int Gap;
        int OkLeft;
        int CancelLeft;
    };
    const TCase cases[] = {
        {500, 100, 100, 300}, // five button widths, one between: the entry dialog's own layout
        {501, 100, 100, 300},
        {350, 50, 50, 200},   // three halves around and between: the volume dialog's
        {300, 50, 25, 175},
        {200, 50, -25, 125},  // narrower than the pair: both reach past the edges alike
    };
    QWidget ok;
    QWidget cancel;
    ok.resize(100, 30);
    cancel.resize(100, 30);
    for (const TCase& c : cases) {
        // The 70 is the top edge both buttons share; each case checks only the horizontal
        // placement.
        PlaceOkCancel(&ok, &cancel, c.ClientWidth, 70, c.Gap);
        EXPECT_EQ(ok.pos(), QPoint(c.OkLeft, 70)) << c.ClientWidth << " " << c.Gap;
        EXPECT_EQ(cancel.pos(), QPoint(c.CancelLeft, 70)) << c.ClientWidth << " " << c.Gap;
    }
}

TEST(WindowSetup, DialogWithoutOwnerCentresOverTheMainWindowOrStaysPut)
{
    QDialog dialog;
    dialog.setFixedSize(200, 100);
    dialog.move(7, 9);
    // No owner and no QMainWindow exists yet, so the dialog keeps the position it was moved to.
    CenterOverOwner(&dialog);
    EXPECT_EQ(dialog.pos(), QPoint(7, 9));

    // Another top-level window is no main window.
    QWidget other;
    other.setGeometry(300, 300, 500, 300);
    QMainWindow main;
    main.setGeometry(100, 100, 600, 400);
    // Only the QMainWindow counts, so the dialog centres over main's frame geometry and ignores
    // the plain top-level widget.
    CenterOverOwner(&dialog);
    const QRect ref = main.frameGeometry();
    EXPECT_EQ(dialog.pos(), CenteredPosition(ref, dialog.frameGeometry().size()));
}

// Without a window manager nothing else keeps a dialog on the screen: centred over an owner near an
// edge, or over one smaller than itself, it would start outside the work area with its labels.
TEST(WindowSetup, ADialogCentredOverItsOwnerStaysWithinTheWorkArea)
{
    // The work area excludes what the platform reserves, such as panels. For the first case,
    // plainly centring a 600 x 400 client over a 300 x 200 owner at its top left would start the
    // dialog about 150 pixels left of and 100 above that area.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    struct TCase {
        const char* Name;
        QRect Owner;
        QSize Dialog;
    } const cases[] = {
        {"small owner at the top left", QRect(work.topLeft(), QSize(300, 200)), QSize(600, 400)},
        {"owner at the bottom right", QRect(work.right() - 299, work.bottom() - 199, 300, 200), QSize(600, 400)},
        {"dialog as large as the work area", QRect(work.left() + 100, work.top() + 100, 300, 200), work.size() - QSize(20, 40)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget owner;
        owner.setGeometry(c.Owner);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        QDialog dialog(&owner);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The client size is set after the dialog is shown and exposed, so frameGeometry includes
        // any frame the platform adds when containment is checked.
        SetClientSize(&dialog, c.Dialog.width(), c.Dialog.height());
        CenterOverOwner(&dialog);
        EXPECT_TRUE(work.contains(dialog.frameGeometry()))
            << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y() << " "
            << dialog.frameGeometry().width() << " x " << dialog.frameGeometry().height();
    }
}
