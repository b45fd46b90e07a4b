#include "dialogs/LxTimePicker.h"

#include "common/Clock.h"
#include "dialogs/Beep.h"
#include "dialogs/TimePickerAccessible.h"
#include "dialogs/SegmentedFieldAccessible.h"
#include "dialogs/UpDown.h"
#include "dialogs/WindowSetup.h"
#include "schedule/MinuteTime.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kSegmentLength = 2;
const QChar kPlaceholder = QLatin1Char('_');
const QChar kBlank = QLatin1Char(' ');
const QChar kSeparator = QLatin1Char(':');

QString TwoDigits(int AValue)
{
    return QStringLiteral("%1").arg(AValue, 2, 10, QLatin1Char('0'));
}

QString WithoutPlaceholders(QString AText)
{
    AText.remove(kPlaceholder);
    AText.remove(kBlank);
    return AText;
}

bool IsWholeNumber(const QString& AText)
{
    if (AText.isEmpty())
        return false;
    for (const QChar c : AText)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

TTimePicker::TTimePicker(QWidget* AOwner)
    : QLineEdit(AOwner)
    , MinZeit(EncodeTime(0, 0, 0))
    , MaxZeit(EncodeTime(23, 59, 59))
{
    TTimePickerAccessible::Install();
    setFocusPolicy(Qt::StrongFocus);
    // Nothing may reach the text but the picker's own rules: no drops, no input method commits.
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Its name when no label names it; a window with a label gives it the label's text.
    setAccessibleName(tr("Zeit"));
    resize(width(), MeasureControlHeight(font(), this));

    SetZeit(Clock::Now());
    FMarkiereNr = 1;

    // A sibling, so that it sits beside the field and not inside it.
    FUpDown = new TUpDown(parentWidget());
    connect(FUpDown, &TUpDown::Changing, this, [this](int ADirection) {
        const QString textBefore = text();
        SpinChanging(ADirection);
        AnnounceChanges(textBefore, FMarkiereNr);
    });
    AttachUpDown();
}

TTimePicker::~TTimePicker()
{
    delete FUpDown.data();
}

TUpDown* TTimePicker::UpDown() const
{
    return FUpDown.data();
}

// Selection and validation --------------------------------------------------------------------

int TTimePicker::SegmentStart(int ASegment)
{
    return ASegment == 2 ? 3 : ASegment == 3 ? 6 : 0;
}

int TTimePicker::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TTimePicker::Markiere(bool MerkeS)
{
    setSelection(SegmentStart(FMarkiereNr), kSegmentLength);
    if (MerkeS)
        Gemerkt = selectedText();
}

void TTimePicker::ReplaceSelection(const QString& AText)
{
    // insert() replaces the selection and leaves the caret behind the new text, read-only or not.
    insert(AText);
}

void TTimePicker::CheckEingabe()
{
    if (selectionLength() == 0)
        Markiere(false);
    QString s = WithoutPlaceholders(selectedText());
    if (!IsWholeNumber(s))
        s = Gemerkt;
    else {
        bool ok = false;
        const int value = s.toInt(&ok);
        if (FMarkiereNr == 1 && (!ok || value > 23))
            s = QStringLiteral("23");
        else if (FMarkiereNr >= 2 && (!ok || value >= 60))
            s = QStringLiteral("59");
    }
    if (s.size() == 1)
        s.prepend(QLatin1Char('0'));
    const int start = selectionStart();
    if (s != selectedText())
        ReplaceSelection(s);
    else
        setCursorPosition(start + s.size());
    setSelection(cursorPosition() - s.size(), s.size());
}

void TTimePicker::SetMarkiereNr(int AValue)
{
    if (AValue > LastSegment())
        AValue = LastSegment();
    if (AValue <= 0)
        AValue = 1;
    if (AValue == FMarkiereNr)
        return;
    CheckEingabe();
    FMarkiereNr = AValue;
    Markiere(true);
}

// The time ---------------------------------------------------------------------------------------

TDateTime TTimePicker::Zeit()
{
    CheckEingabe();
    const QString t = WithoutPlaceholders(text());
    TDateTime value = MinZeit;
    if (t.isEmpty() || !TryParseTimeOfDay(t, value))
        return MinZeit;
    return value;
}

void TTimePicker::SetZeit(TDateTime AValue)
{
    TDateTime t = TimeOf(AValue);
    if (t < MinZeit)
        t = MinZeit;
    else if (t > MaxZeit)
        t = MaxZeit;
    FZeit = t;
    // Hours, minutes and seconds as the clock shows them: milliseconds are cut, never rounded up.
    const TDateTimeParts p = DecodeDateTime(t);
    QString shown = TwoDigits(p.Hour) + kSeparator + TwoDigits(p.Minute);
    if (FSekundenAnzeigen)
        shown += kSeparator + TwoDigits(p.Second);
    shown += kBlank;
    ShowText(shown);
    Markiere(true);
}

void TTimePicker::ShowText(const QString& AText)
{
    // Where the shape stays, only the segments that change are replaced: a screen reader then
    // hears the new hours after a step, not the whole field again.
    const QString old = text();
    bool sameShape = old.size() == AText.size();
    for (int i = 0; sameShape && i < old.size(); ++i) {
        const bool inSegment = i % 3 != 2;
        sameShape = inSegment || old.at(i) == AText.at(i);
    }
    if (!sameShape) {
        setText(AText);
        return;
    }
    for (int start = 0; start + kSegmentLength <= AText.size(); start += 3) {
        const QString segment = AText.mid(start, kSegmentLength);
        if (old.mid(start, kSegmentLength) != segment) {
            setSelection(start, kSegmentLength);
            ReplaceSelection(segment);
        }
    }
}

void TTimePicker::SetSekundenAnzeigen(bool AValue)
{
    if (AValue == FSekundenAnzeigen)
        return;
    const TDateTime z = Zeit();
    FSekundenAnzeigen = AValue;
    if (!AValue && FMarkiereNr == 3)
        FMarkiereNr = 2;
    SetZeit(z);
}

void TTimePicker::Step(int ADelta)
{
    CheckEingabe();
    const TDateTimeParts p = DecodeDateTime(Zeit());
    int parts[] = {p.Hour, p.Minute, p.Second};
    const int index = FMarkiereNr - 1;
    const int maximum = FMarkiereNr == 1 ? 23 : 59;
    int v = parts[index] + ADelta;
    if (v < 0)
        v = maximum;
    else if (v > maximum)
        v = 0;
    parts[index] = v;
    SetZeit(EncodeTime(parts[0], parts[1], parts[2]));
}

// Typing ---------------------------------------------------------------------------------------

void TTimePicker::TypeDigit(QChar ADigit)
{
    if (FMarkiereNr < 1)
        return;
    if (hasSelectedText()) {
        ReplaceSelection(QString(ADigit) + kPlaceholder);
        setCursorPosition(cursorPosition() - 1);
        return;
    }
    const int caret = cursorPosition();
    bool placed = false;
    if (text().mid(caret, 1) == kPlaceholder) {
        setSelection(caret, 1);
        ReplaceSelection(QString(ADigit));
        placed = true;
    }
    const int next = cursorPosition();
    if (text().mid(next, 1) == kPlaceholder) {
        setCursorPosition(next);
        return;
    }
    setCursorPosition(next);
    if (FMarkiereNr == LastSegment() && !placed)
        MessageBeep();
    SetMarkiereNr(FMarkiereNr + 1);
}

void TTimePicker::Backspace()
{
    Markiere(false);
    ReplaceSelection(QString(kSegmentLength, kPlaceholder));
    Markiere(false);
}

void TTimePicker::TypeCharacter(QChar AChar)
{
    if (isReadOnly()) {
        MessageBeep();
        return;
    }
    if (AChar == QLatin1Char('\b'))
        Backspace();
    else if (AChar >= QLatin1Char('0') && AChar <= QLatin1Char('9'))
        TypeDigit(AChar);
    // Every other character is dropped, the clipboard's control characters too.
}

void TTimePicker::SpinChanging(int ADirection)
{
    if (isReadOnly())
        MessageBeep();
    else
        Step(ADirection);
}

// Events ---------------------------------------------------------------------------------------

void TTimePicker::keyPressEvent(QKeyEvent* AEvent)
{
    const QString textBefore = text();
    const int segmentBefore = FMarkiereNr;
    HandleKey(AEvent);
    AnnounceChanges(textBefore, segmentBefore);
}

void TTimePicker::AnnounceChanges(const QString& ATextBefore, int ASegmentBefore)
{
    for (int segment = 1; segment <= LastSegment(); ++segment)
        if (ATextBefore.mid(SegmentStart(segment), kSegmentLength) != SegmentText(segment))
            AnnounceSegmentValue(this, segment);
    if (FMarkiereNr != ASegmentBefore)
        AnnounceCurrentSegment(this, FMarkiereNr);
}

void TTimePicker::HandleKey(QKeyEvent* AEvent)
{
    // Shift, Ctrl and Alt are not looked at for the keys of the field.
    switch (AEvent->key()) {
    case Qt::Key_Left:
        SetMarkiereNr(FMarkiereNr - 1);
        return;
    case Qt::Key_Right:
        SetMarkiereNr(FMarkiereNr + 1);
        return;
    case Qt::Key_Home:
        SetMarkiereNr(1);
        return;
    case Qt::Key_End:
        SetMarkiereNr(LastSegment());
        return;
    case Qt::Key_PageUp:
        SpinChanging(+6);
        return;
    case Qt::Key_PageDown:
        SpinChanging(-6);
        return;
    case Qt::Key_Delete:
        if (isReadOnly())
            MessageBeep();
        return;
    case Qt::Key_Up:
        SpinChanging(+1);
        return;
    case Qt::Key_Down:
        SpinChanging(-1);
        return;
    default:
        break;
    }
    // A key with Ctrl, Alt or Meta types nothing; it may be a shortcut of the dialog. Plain keys
    // that type a character are the field's; the rest (Tab, Enter, Escape, ...) belong to the
    // dialog. Nothing reaches the line edit's own editing, so neither undo nor paste can.
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (AEvent->key() == Qt::Key_Backspace) {
        if (!(AEvent->modifiers() & commands))
            TypeCharacter(QLatin1Char('\b'));
        return;
    }
    const QString typed = AEvent->text();
    if (!(AEvent->modifiers() & commands) && typed.size() == 1 && typed.at(0).isPrint()) {
        TypeCharacter(typed.at(0));
        return;
    }
    AEvent->ignore();
}

void TTimePicker::inputMethodEvent(QInputMethodEvent* AEvent)
{
    // Should an input method deliver text after all, it is typed like keys.
    for (const QChar c : AEvent->commitString())
        TypeCharacter(c);
    AEvent->accept();
}

namespace {
// A window losing or regaining the activation, or a popup, is no change of field.
bool IsFieldChange(const QFocusEvent* AEvent)
{
    return AEvent->reason() != Qt::ActiveWindowFocusReason && AEvent->reason() != Qt::PopupFocusReason;
}
} // namespace

void TTimePicker::focusInEvent(QFocusEvent* AEvent)
{
    if (!IsFieldChange(AEvent)) {
        QLineEdit::focusInEvent(AEvent);
        // The window became the active one: the field is announced again, the segment after it.
        QTimer::singleShot(0, this, [this] { AnnounceCurrentSegment(this, FMarkiereNr); });
        return;
    }
    // The line edit selects all on entry when nothing is selected; the field keeps its selection.
    const int start = SelStart();
    const int length = selectionLength();
    QLineEdit::focusInEvent(AEvent);
    RestoreSelection(start, length);
    SetMarkiereNr(1);
    // A field that is not the first to get the focus loses its selection to the window's first
    // events while it waits; entered, it shows its current segment again, or typing would go
    // where the caret happened to stand.
    if (!hasSelectedText())
        Markiere(false);
    // The field itself is announced as focused once this returns; the current segment after it.
    QTimer::singleShot(0, this, [this] { AnnounceCurrentSegment(this, FMarkiereNr); });
}

void TTimePicker::focusOutEvent(QFocusEvent* AEvent)
{
    if (!IsFieldChange(AEvent)) {
        QLineEdit::focusOutEvent(AEvent);
        return;
    }
    CheckEingabe();
    // The line edit drops the selection when the focus leaves; the field keeps it, so that the
    // current segment is still the selected one when the focus comes back.
    const int start = SelStart();
    const int length = selectionLength();
    QLineEdit::focusOutEvent(AEvent);
    RestoreSelection(start, length);
}

void TTimePicker::RestoreSelection(int AStart, int ALength)
{
    if (ALength > 0)
        setSelection(AStart, ALength);
    else
        setCursorPosition(AStart);
}

void TTimePicker::mouseReleaseEvent(QMouseEvent* AEvent)
{
    // The middle button would paste the primary selection: not here.
    if (AEvent->button() == Qt::MiddleButton) {
        AEvent->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(AEvent);
    const int p = SelStart();
    int segment = 1;
    if (p >= 6)
        segment = FSekundenAnzeigen ? 3 : 2;
    else if (p >= 3)
        segment = 2;
    // Whatever the mouse selected, the current segment is selected again before it is checked: a
    // selection of part of a segment or over a border would break the text's shape, and another
    // whole segment would be checked against the current one's limit (minutes 36 cut to 23).
    if (hasSelectedText())
        Markiere(false);
    const QString textBefore = text();
    const int segmentBefore = FMarkiereNr;
    SetMarkiereNr(segment);
    AnnounceChanges(textBefore, segmentBefore);
}

void TTimePicker::contextMenuEvent(QContextMenuEvent* AEvent)
{
    // An own, empty menu: no cut, copy or paste is offered.
    AEvent->accept();
}

void TTimePicker::changeEvent(QEvent* AEvent)
{
    QLineEdit::changeEvent(AEvent);
    switch (AEvent->type()) {
    case QEvent::FontChange:
        // One line of the font, as an edit box sizes itself.
        resize(width(), MeasureControlHeight(font(), this));
        AttachUpDown();
        break;
    case QEvent::EnabledChange:
        if (FUpDown)
            FUpDown->setEnabled(isEnabled());
        break;
    case QEvent::ParentChange:
        if (FUpDown) {
            FUpDown->setParent(parentWidget());
            AttachUpDown();
        }
        break;
    default:
        break;
    }
}

void TTimePicker::moveEvent(QMoveEvent* AEvent)
{
    QLineEdit::moveEvent(AEvent);
    AttachUpDown();
}

void TTimePicker::resizeEvent(QResizeEvent* AEvent)
{
    QLineEdit::resizeEvent(AEvent);
    AttachUpDown();
}

void TTimePicker::setVisible(bool AVisible)
{
    QLineEdit::setVisible(AVisible);
    // The arrows belong to the field: they show and hide with it, but never as a window of their own.
    if (FUpDown)
        FUpDown->setVisible(AVisible && FUpDown->parentWidget() != nullptr);
}

// Geometry -------------------------------------------------------------------------------------

void TTimePicker::AttachUpDown()
{
    if (FUpDown)
        FUpDown->Attach(this);
}

void TTimePicker::ShowStoredZeit()
{
    AttachUpDown();
    SetZeit(FZeit);
}

int TTimePicker::Width() const
{
    return width() + (FUpDown ? FUpDown->WidthForHeight(height()) : 0);
}

void TTimePicker::SetTop(int AValue)
{
    move(x(), AValue);
    ShowStoredZeit();
}

void TTimePicker::SetLeft(int AValue)
{
    move(AValue, y());
    ShowStoredZeit();
}

void TTimePicker::SetWidth(int AValue)
{
    const int arrows = FUpDown ? FUpDown->WidthForHeight(height()) : 0;
    resize(std::max(0, AValue - arrows), height());
    ShowStoredZeit();
}

void TTimePicker::Bounds(int ATop, int ALeft, int AWidth)
{
    SetTop(ATop);
    SetLeft(ALeft);
    SetWidth(AWidth);
    SetMarkiereNr(1);
}
