/*
 * Keeps the date as separate day, month and year numbers, together with a current segment and the
 * digits typed into it, and rebuilds the edit's text from them after each change. Keys never reach
 * QLineEdit's own handling: moves go through SetSegment and steps through Step. Digits collect in
 * FTyped until Commit folds them into the numbers, limits the day to the month and emits
 * DatumChanged. After each key, segments whose text changed and a newly current segment are
 * announced.
 */
#include "dialogs/DatePicker.h"

#include "common/Clock.h"
#include "common/DateTime.h"
#include "dialogs/Beep.h"
#include "dialogs/DatePickerAccessible.h"
#include "dialogs/SegmentedFieldAccessible.h"
#include "dialogs/WindowSetup.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kMinYear = 1900;
constexpr int kMaxYear = 9999;
const QChar kPlaceholder = QLatin1Char('_');
} // namespace

TDatePicker::TDatePicker(QWidget* AOwner)
    : QLineEdit(AOwner)
{
    TDatePickerAccessible::Install();
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAccessibleName(tr("Datum"));
    resize(width(), MeasureControlHeight(font(), this));
    SetDatum(ToQDateTime(Clock::Now()).date());
}

int TDatePicker::SegmentStart(int ASegment)
{
    // Positions in "dd.mm.yyyy": the day at 0, the month at 3, and the year at 6 for any other
    // number.
    return ASegment == 1 ? 0 : ASegment == 2 ? 3 : 6;
}

int TDatePicker::SegmentLength(int ASegment)
{
    return ASegment == 3 ? 4 : 2;
}

QString TDatePicker::SegmentText(int ASegment) const
{
    return text().mid(SegmentStart(ASegment), SegmentLength(ASegment));
}

QDate TDatePicker::Datum()
{
    // Committing first makes digits still being typed count: "1_" in the month gives month 1.
    Commit();
    return QDate(FYear, FMonth, FDay);
}

void TDatePicker::SetDatum(const QDate& AValue)
{
    if (!AValue.isValid())
        return;
    FDay = AValue.day();
    FMonth = AValue.month();
    FYear = std::clamp(AValue.year(), kMinYear, kMaxYear);
    FTyped.clear();
    FEmptied = false;
    Show();
}

void TDatePicker::Show()
{
    const auto digits = [](int AValue, int ALength) {
        return QStringLiteral("%1").arg(AValue, ALength, 10, QLatin1Char('0'));
    };
    QString parts[kSegmentCount] = {digits(FDay, 2), digits(FMonth, 2), digits(FYear, 4)};
    // A segment being typed or just emptied shows its digits padded with underscores: "2" typed
    // into the year shows "2___".
    if (FEmptied || !FTyped.isEmpty())
        parts[FSegment - 1] = FTyped.leftJustified(SegmentLength(FSegment), kPlaceholder);
    const QString shown = parts[0] + QLatin1Char('.') + parts[1] + QLatin1Char('.') + parts[2];
    if (text() != shown)
        setText(shown);
    setSelection(SegmentStart(FSegment), SegmentLength(FSegment));
}

void TDatePicker::Commit()
{
    if (FTyped.isEmpty()) {
        // An emptied segment gets its value back.
        FEmptied = false;
        return;
    }
    const int value = FTyped.toInt();
    switch (FSegment) {
    case 1:
        FDay = value;
        break;
    case 2:
        FMonth = std::clamp(value, 1, 12);
        break;
    case 3:
        // Two digits mean this century: "26" is 2026.
        FYear = FTyped.size() <= 2 ? 2000 + value : std::clamp(value, kMinYear, kMaxYear);
        break;
    }
    FTyped.clear();
    FEmptied = false;
    // The day is limited only once month and year are known: day 31 with month 2 typed becomes 28
    // or 29.
    FDay = std::clamp(FDay, 1, QDate(FYear, FMonth, 1).daysInMonth());
    Show();
    emit DatumChanged();
}

void TDatePicker::SetSegment(int AValue)
{
    // Moves past either end stop at the first or last segment. Commit runs before the switch, so
    // the typed digits go to the segment they were typed into.
    AValue = std::clamp(AValue, 1, kSegmentCount);
    Commit();
    FSegment = AValue;
    Show();
}

void TDatePicker::Step(int ADelta)
{
    Commit();
    switch (FSegment) {
    case 1: {
        const int days = QDate(FYear, FMonth, 1).daysInMonth();
        // Day and month wrap within their range: day 3 stepped by -6 in a 30-day month gives ((2 -
        // 6) % 30 + 30) % 30 + 1 = 27.
        FDay = ((FDay - 1 + ADelta) % days + days) % days + 1;
        break;
    }
    case 2:
        FMonth = ((FMonth - 1 + ADelta) % 12 + 12) % 12 + 1;
        break;
    case 3:
        FYear = std::clamp(FYear + ADelta, kMinYear, kMaxYear);
        break;
    }
    FDay = std::clamp(FDay, 1, QDate(FYear, FMonth, 1).daysInMonth());
    Show();
    emit DatumChanged();
}

void TDatePicker::TypeDigit(QChar ADigit)
{
    FTyped += ADigit;
    FEmptied = false;
    // Day and month fill at two digits and the year at four. A full segment commits by moving on;
    // the last commits in place.
    if (FTyped.size() < SegmentLength(FSegment)) {
        Show();
        return;
    }
    if (FSegment == kSegmentCount) {
        Commit();
        return;
    }
    SetSegment(FSegment + 1);
}

void TDatePicker::keyPressEvent(QKeyEvent* AEvent)
{
    const QString textBefore = text();
    const int segmentBefore = FSegment;
    // Each segment's text is compared before and after the key, so only segments whose digits
    // changed are announced.
    HandleKey(AEvent);
    for (int segment = 1; segment <= kSegmentCount; ++segment)
        if (textBefore.mid(SegmentStart(segment), SegmentLength(segment)) != SegmentText(segment))
            AnnounceSegmentValue(this, segment);
    if (FSegment != segmentBefore)
        AnnounceCurrentSegment(this, FSegment);
}

void TDatePicker::HandleKey(QKeyEvent* AEvent)
{
    switch (AEvent->key()) {
    case Qt::Key_Left:
        SetSegment(FSegment - 1);
        return;
    case Qt::Key_Right:
        SetSegment(FSegment + 1);
        return;
    case Qt::Key_Home:
        SetSegment(1);
        return;
    case Qt::Key_End:
        SetSegment(kSegmentCount);
        return;
    case Qt::Key_Up:
        Step(+1);
        return;
    case Qt::Key_Down:
        Step(-1);
        return;
    case Qt::Key_PageUp:
        Step(+6);
        return;
    case Qt::Key_PageDown:
        Step(-6);
        return;
    case Qt::Key_Delete:
        return;
    default:
        break;
    }
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (AEvent->key() == Qt::Key_Backspace) {
        // Backspace with Ctrl, Alt or Meta does nothing. Plain Backspace empties the segment until
        // Commit restores its value.
        if (!(AEvent->modifiers() & commands)) {
            FTyped.clear();
            FEmptied = true;
            Show();
        }
        return;
    }
    const QString typed = AEvent->text();
    if (!(AEvent->modifiers() & commands) && typed.size() == 1 && typed.at(0).isPrint()) {
        // Printable characters other than ASCII digits beep. Command keys and keys without
        // printable text are ignored and pass to the parent.
        if (typed.at(0).isDigit() && typed.at(0).unicode() < 128)
            TypeDigit(typed.at(0));
        else
            MessageBeep();
        return;
    }
    AEvent->ignore();
}

void TDatePicker::inputMethodEvent(QInputMethodEvent* AEvent)
{
    for (const QChar c : AEvent->commitString())
        if (c.isDigit() && c.unicode() < 128)
            TypeDigit(c);
    AEvent->accept();
}

void TDatePicker::focusInEvent(QFocusEvent* AEvent)
{
    QLineEdit::focusInEvent(AEvent);
    // Entering by switching windows or closing a popup keeps the current segment; any other entry
    // starts at the day.
    if (AEvent->reason() != Qt::ActiveWindowFocusReason && AEvent->reason() != Qt::PopupFocusReason)
        FSegment = 1;
    Show();
    QTimer::singleShot(0, this, [this] { AnnounceCurrentSegment(this, FSegment); });
}

void TDatePicker::focusOutEvent(QFocusEvent* AEvent)
{
    Commit();
    QLineEdit::focusOutEvent(AEvent);
    setSelection(SegmentStart(FSegment), SegmentLength(FSegment));
}

void TDatePicker::mouseReleaseEvent(QMouseEvent* AEvent)
{
    // Middle-click paste is swallowed, as the context menu is, so text arrives only through the
    // key handling.
    if (AEvent->button() == Qt::MiddleButton) {
        AEvent->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(AEvent);
    const int p = hasSelectedText() ? selectionStart() : cursorPosition();
    // The click position picks the segment: 0 to 2 the day, 3 to 5 the month, 6 on the year.
    SetSegment(p >= 6 ? 3 : p >= 3 ? 2 : 1);
}

void TDatePicker::contextMenuEvent(QContextMenuEvent* AEvent)
{
    AEvent->accept();
}
