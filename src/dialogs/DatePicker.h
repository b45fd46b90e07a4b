#pragma once

#include <QDate>
#include <QLineEdit>

// A date in one edit field, "dd.mm.yyyy", in the time field's manner: one segment (day, month or
// year) is current and shown as the field's selection; Left and Right (Home, End) move between
// segments, Up and Down step the current one (Page Up and Down by six), digits type it and a full
// segment moves on, Backspace empties it. A screen reader hears the segment a key moved to and
// only the new number after a step (DatePickerAccessible.h). No free text is ever typed.
class TDatePicker : public QLineEdit {
    Q_OBJECT
public:
    explicit TDatePicker(QWidget* AOwner);

    // The shown date, what is being typed taken first.
    QDate Datum();
    void SetDatum(const QDate& AValue);

    // 1 day, 2 month, 3 year.
    int Segment() const { return FSegment; }
    void SetSegment(int AValue);
    static constexpr int kSegmentCount = 3;
    // The characters segment ASegment shows, placeholders included.
    QString SegmentText(int ASegment) const;

signals:
    void DatumChanged();

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;
    void inputMethodEvent(QInputMethodEvent* AEvent) override;

private:
    static int SegmentStart(int ASegment);
    static int SegmentLength(int ASegment);
    // Takes the digits typed into the current segment, kept within its limits.
    void Commit();
    void Step(int ADelta);
    void TypeDigit(QChar ADigit);
    void Show();
    void HandleKey(QKeyEvent* AEvent);

    int FDay = 1;
    int FMonth = 1;
    int FYear = 2000;
    int FSegment = 1;
    // Digits typed into the current segment and not yet taken; "" when none, "-" for emptied.
    QString FTyped;
    bool FEmptied = false;
};
