/*
 * Sets up windows: sorts controls into kinds, gives content controls the background colour and the
 * whole font while push buttons take only face, size and style, sizes buttons to one common width,
 * places OK and Cancel, and moves dialogs over their owner. AssignWindowFont walks a window's
 * children and picks AssignButtonFont or AssignContentFont for each. CenterOverOwner finds a
 * reference window, adds the frame to the client size, centres the result, then clamps it into the
 * screen's work area. It reads the dialog's current size, so it comes after SetClientSize.
 */
#include "dialogs/WindowSetup.h"

#include "common/TextHelpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QWidget>

#include <algorithm>

TControlKind ControlKindOf(const QWidget* AControl)
{
    if (qobject_cast<const QLineEdit*>(AControl) || qobject_cast<const QAbstractSpinBox*>(AControl))
        return TControlKind::ckEdit;
    if (qobject_cast<const QPushButton*>(AControl))
        return TControlKind::ckButton;
    if (qobject_cast<const QStatusBar*>(AControl))
        return TControlKind::ckStatusBar;
    if (qobject_cast<const QCheckBox*>(AControl))
        return TControlKind::ckCheckBox;
    return TControlKind::ckOther;
}

int MeasureControlHeight(const QFont& AFont, const QWidget* AControl)
{
    // Forwards to the font-pointer overload with the kind worked out from the control's class.
    return MeasureControlHeight(&AFont, ControlKindOf(AControl));
}

bool IsContentControl(const QWidget* AControl)
{
    return qobject_cast<const QLabel*>(AControl) || qobject_cast<const QLineEdit*>(AControl)
        || qobject_cast<const QAbstractSpinBox*>(AControl) || qobject_cast<const QAbstractItemView*>(AControl)
        || qobject_cast<const QComboBox*>(AControl) || qobject_cast<const QCheckBox*>(AControl)
        || qobject_cast<const QStatusBar*>(AControl);
}

void AssignContentFont(QWidget* AControl, const TFont& AFont, int ABackColor)
{
    AControl->setFont(AFont.Font);
    const QColor back = ColorFromNumber(ABackColor);
    const QColor text = AFont.QtColor();
    QPalette palette = AControl->palette();
    // A check box keeps the system's colours for its box, so that the box and its mark show on any
    // background; it fills its background with the button colour.
    const bool checkBox = qobject_cast<QCheckBox*>(AControl) != nullptr;
    // A drop-down list that cannot be typed into is drawn like a button.
    const bool buttonLike = checkBox || qobject_cast<QComboBox*>(AControl) != nullptr;
    // Only the active and inactive groups change, so disabled controls keep the system's colours.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        if (!checkBox) {
            palette.setColor(group, QPalette::Base, back);
            palette.setColor(group, QPalette::Window, back);
            palette.setColor(group, QPalette::Text, text);
        }
        palette.setColor(group, QPalette::WindowText, text);
        if (buttonLike) {
            palette.setColor(group, QPalette::Button, back);
            palette.setColor(group, QPalette::ButtonText, text);
        }
    }
    AControl->setPalette(palette);
    // Labels, check boxes and status bars paint no background of their own unless asked to.
    if (qobject_cast<QLabel*>(AControl) || qobject_cast<QCheckBox*>(AControl) || qobject_cast<QStatusBar*>(AControl))
        AControl->setAutoFillBackground(true);
}

void AssignButtonFont(QAbstractButton* AButton, const TFont& AFont)
{
    // Starting from the button's own font keeps any attribute not copied below; the palette is
    // left alone, so text colour stays the system's.
    QFont font = AButton->font();
    font.setFamily(AFont.Font.family());
    font.setPointSizeF(AFont.Font.pointSizeF());
    font.setBold(AFont.Font.bold());
    font.setItalic(AFont.Font.italic());
    font.setUnderline(AFont.Font.underline());
    font.setStrikeOut(AFont.Font.strikeOut());
    AButton->setFont(font);
}

void AssignWindowFont(QWidget* AWindow, const TFont& AFont, int ABackColor, const QList<const QWidget*>& AExcept)
{
    // findChildren lists in creation order, which is the order the rule visits.
    for (QWidget* control : AWindow->findChildren<QWidget*>()) {
        // A control in AExcept is skipped whatever it is, buttons included.
        if (AExcept.contains(control))
            continue;
        if (auto* button = qobject_cast<QPushButton*>(control))
            AssignButtonFont(button, AFont);
        else if (IsContentControl(control)) {
            // The inner editor of a spin or combo box follows its owner.
            if (qobject_cast<QLineEdit*>(control) && (qobject_cast<QAbstractSpinBox*>(control->parentWidget())
                                                      || qobject_cast<QComboBox*>(control->parentWidget())))
                continue;
            AssignContentFont(control, AFont, ABackColor);
        }
    }
}

QString LongestCaption(const QList<QPushButton*>& AButtons)
{
    QString longest;
    for (const QPushButton* button : AButtons) {
        const QString caption = RemoveAmpersand(button->text());
        // The strict comparison keeps the first of equally long captions; length counts UTF-16
        // units.
        if (caption.size() > longest.size())
            longest = caption;
    }
    return longest;
}

int SizeButtons(const QList<QPushButton*>& AButtons)
{
    // For example, captions "O&K" and "&Abbrechen" give "Abbrechen" followed by ButtonWidthSample.
    const QString longest = LongestCaption(AButtons) + QLatin1String(ButtonWidthSample);
    int width = 0;
    for (QPushButton* button : AButtons) {
        const QFont font = button->font();
        // Each button is measured in its own font, so the value returned is the last button's
        // width, and 0 for an empty list.
        width = MeasureCaptionWidth(&font, longest);
        button->resize(width, MeasureControlHeight(font, button));
    }
    return width;
}

void PlaceOkCancel(QWidget* AOk, QWidget* ACancel, int AClientWidth, int ATop, int AGap)
{
    // For example, client width 300, both buttons 80 wide and gap 20: OK goes to (300 - 80 - 20 -
    // 80) / 2 = 60 and Cancel to 60 + 80 + 20 = 160.
    AOk->move((AClientWidth - AOk->width() - AGap - ACancel->width()) / 2, ATop);
    ACancel->move(AOk->x() + AOk->width() + AGap, ATop);
}

void SetClientSize(QWidget* AWindow, int AWidth, int AHeight)
{
    // A fixed size also sets minimum and maximum, so the user cannot resize the window.
    AWindow->setFixedSize(AWidth, AHeight);
}

// For example, reference left 100 and width 500 with outer width 301 gives 100 + 199 / 2 = 199; an
// outer width larger than the reference gives a left above the reference's, such as width 200
// giving 100 + (-101) / 2 = 50.
QPoint CenteredPosition(const QRect& AReference, const QSize& AOuter)
{
    // Integer division truncating toward zero, as C++ does.
    return {AReference.left() + (AReference.width() - AOuter.width()) / 2,
            AReference.top() + (AReference.height() - AOuter.height()) / 2};
}

namespace {
// The program's main window is its one top-level main window; null before it exists.
QWidget* ProgramMainWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(),
                                    [](const QWidget* AWindow) { return qobject_cast<const QMainWindow*>(AWindow); });
    // The first main window among the top-level widgets wins.
    return found == windows.end() ? nullptr : *found;
}

QWidget* ReferenceWindow(const QWidget* ADialog)
{
    // The parent's top-level window, not the parent itself, so a dialog owned by a child control
    // centres over the whole window.
    QWidget* reference = ADialog->parentWidget() ? ADialog->parentWidget()->window() : nullptr;
    if (!reference)
        reference = ProgramMainWindow();
    // A dialog is never its own reference.
    return reference == ADialog ? nullptr : reference;
}

QSize FrameSize(const QWidget* AWindow)
{
    return AWindow->frameGeometry().size() - AWindow->geometry().size();
}
} // namespace

void CenterOverOwner(QWidget* ADialog)
{
    const QWidget* reference = ReferenceWindow(ADialog);
    if (!reference)
        return;
    // Centring uses the outer size, frame included, so the whole window is centred.
    const QSize outer = ADialog->size() + FrameSize(ADialog);
    const QPoint centred = CenteredPosition(reference->frameGeometry(), outer);
    // Without a window manager nothing else keeps the dialog on the screen: an owner near an edge,
    // or one smaller than the dialog, would put its labels and buttons out of sight.
    const QRect work = WorkArea(ADialog);
    ADialog->move(work.isEmpty() ? centred : KeptInside(work, centred, outer));
}

QRect WorkArea(const QWidget* AWindow)
{
    const QWidget* reference = ReferenceWindow(AWindow);
    // The owner's screen comes first, so the dialog opens on the screen its owner is on.
    const QScreen* screen = reference && reference->screen() ? reference->screen() : AWindow->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize LargestClientSize(const QWidget* AWindow)
{
    const QRect work = WorkArea(AWindow);
    // With no screen there is no limit to the layout.
    if (work.isEmpty())
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return work.size() - FrameSize(AWindow);
}

QPoint KeptInside(const QRect& AWork, const QPoint& ATopLeft, const QSize& AOuter)
{
    // For example, work left 0 and width 1000: outer width 300 at x 900 gives min(900, 700) = 700;
    // outer width 1200 at x 50 gives min(50, -200) = -200, raised to 0 so the left edge stays
    // visible.
    const int x = std::max(AWork.left(), std::min(ATopLeft.x(), AWork.left() + AWork.width() - AOuter.width()));
    const int y = std::max(AWork.top(), std::min(ATopLeft.y(), AWork.top() + AWork.height() - AOuter.height()));
    return {x, y};
}
