#include "dialogs/VolumeEdit.h"

#include "dialogs/AccessibleNames.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

TVolumeEdit::TVolumeEdit(QWidget* AParent)
    : QSpinBox(AParent)
{
    setRange(1, 100);
    setWrapping(false);
    setReadOnly(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AnnounceValueChanges(this);
}

int TVolumeEdit::SpinArrowsWidth() const
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QRect up = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    return option.rect.right() - up.left() + 1;
}

void TVolumeEdit::keyPressEvent(QKeyEvent* AEvent)
{
    int change = 0;
    switch (AEvent->key()) {
    case Qt::Key_Up:
        change = 1;
        break;
    case Qt::Key_Down:
        change = -1;
        break;
    case Qt::Key_PageUp:
        change = 10;
        break;
    case Qt::Key_PageDown:
        change = -10;
        break;
    case Qt::Key_Home:
        change = maximum();
        break;
    case Qt::Key_End:
        change = -maximum();
        break;
    default:
        QSpinBox::keyPressEvent(AEvent);
        return;
    }
    // The field is read as a number, never as text: the caret stays in front of it, wherever a new,
    // shorter or longer number would leave it. A screen reader takes a moved caret for a move
    // through the text and reads what stands behind it.
    lineEdit()->setCursorPosition(0);
    // setValue keeps the result within the range.
    setValue(value() + change);
    lineEdit()->setCursorPosition(0);
    AEvent->accept();
}

QAbstractSpinBox::StepEnabled TVolumeEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() < maximum())
        enabled |= StepUpEnabled;
    if (value() > minimum())
        enabled |= StepDownEnabled;
    return enabled;
}
