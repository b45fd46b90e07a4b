#include "dialogs/FontSizeEdit.h"

#include "dialogs/AccessibleNames.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace {
constexpr int MaxDigits = 2;

bool AllDigits(const QString& AText)
{
    return std::all_of(AText.begin(), AText.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace

TFontSizeEdit::TFontSizeEdit(QWidget* AParent)
    : QSpinBox(AParent)
{
    setWrapping(false);
    setAlignment(Qt::AlignCenter);
    lineEdit()->setMaxLength(MaxDigits);
    // The middle mouse button would paste the selection past the key handling.
    lineEdit()->installEventFilter(this);
    AnnounceValueChanges(this);
}

int TFontSizeEdit::SpinArrowsWidth() const
{
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QRect up = style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    return option.rect.right() - up.left() + 1;
}

bool TFontSizeEdit::IsValidSize(const QString& AText) const
{
    bool ok = false;
    const int size = AText.toInt(&ok);
    return ok && AllDigits(AText) && size >= minimum() && size <= maximum();
}

QString TFontSizeEdit::Text() const
{
    return lineEdit()->text();
}

QValidator::State TFontSizeEdit::validate(QString& AInput, int& /*APos*/) const
{
    if (AInput.size() > MaxDigits || !AllDigits(AInput))
        return QValidator::Invalid;
    // Any number may stand while typing: OK stays disabled and leaving the field corrects it.
    return IsValidSize(AInput) ? QValidator::Acceptable : QValidator::Intermediate;
}

void TFontSizeEdit::fixup(QString& AInput) const
{
    bool ok = false;
    const int size = AInput.toInt(&ok);
    AInput = QString::number(ok ? std::clamp(size, minimum(), maximum()) : minimum());
}

int TFontSizeEdit::valueFromText(const QString& AText) const
{
    bool ok = false;
    const int size = AText.toInt(&ok);
    return ok ? std::clamp(size, minimum(), maximum()) : minimum();
}

void TFontSizeEdit::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->matches(QKeySequence::Paste)) {
        if (FPasteAction)
            FPasteAction->trigger();
        AEvent->accept();
        return;
    }
    // Enter with no valid size does not close the dialog: its OK button is disabled until then.
    if ((AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) && !IsValidSize(Text())) {
        AEvent->accept();
        return;
    }
    QSpinBox::keyPressEvent(AEvent);
}

void TFontSizeEdit::contextMenuEvent(QContextMenuEvent* AEvent)
{
    // The field's menu has no visible entries, so none opens.
    AEvent->accept();
}

void TFontSizeEdit::focusOutEvent(QFocusEvent* AEvent)
{
    // The spin box corrects the text when it loses the focus without telling the text's watchers.
    QSpinBox::focusOutEvent(AEvent);
    emit textChanged(Text());
}

bool TFontSizeEdit::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == lineEdit() && (AEvent->type() == QEvent::MouseButtonRelease || AEvent->type() == QEvent::MouseButtonPress)
        && static_cast<QMouseEvent*>(AEvent)->button() == Qt::MiddleButton)
        return true;
    return QSpinBox::eventFilter(AWatched, AEvent);
}
