/*
 * Builds the spin arrows: two auto-repeating tool buttons that never take the focus and emit
 * Changing with +1 or -1. Attach places the pair against the field's right edge at its height, and
 * resizeEvent splits that height between the buttons.
 */
#include "dialogs/UpDown.h"

#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {
QToolButton* NewArrow(QWidget* AParent, Qt::ArrowType AArrow, const QString& AName)
{
    auto* button = new QToolButton(AParent);
    button->setArrowType(AArrow);
    // Without focus, clicking an arrow leaves the focus in the field it steps.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAccessibleName(AName);
    return button;
}
} // namespace

TUpDown::TUpDown(QWidget* AParent)
    : QWidget(AParent)
    , FUp(NewArrow(this, Qt::UpArrow, tr("Höher")))
    , FDown(NewArrow(this, Qt::DownArrow, tr("Tiefer")))
{
    setFocusPolicy(Qt::NoFocus);
    connect(FUp, &QToolButton::clicked, this, [this] { emit Changing(+1); });
    connect(FDown, &QToolButton::clicked, this, [this] { emit Changing(-1); });
}

int TUpDown::WidthForHeight(int AHeight) const
{
    // As wide as a scroll bar, and wider for a large font so that the arrows stay easy to hit.
    return std::max(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), AHeight / 2);
}

void TUpDown::Attach(const QWidget* AField)
{
    const QRect field = AField->geometry();
    // field.right() + 1 is the first pixel to the right of the field.
    setGeometry(field.right() + 1, field.top(), WidthForHeight(field.height()), field.height());
}

void TUpDown::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // With an odd height, the lower arrow gets the extra pixel; for example, 25 gives 12 above and
    // 13 below.
    const int upper = height() / 2;
    FUp->setGeometry(0, 0, width(), upper);
    FDown->setGeometry(0, upper, width(), height() - upper);
}
