#pragma once

#include <QAccessibleWidget>
#include <QList>

class TDatePicker;

// The date field as a screen reader sees it, like the time field: a group named like the field,
// whose description is the shown date, with one spin button per segment (Tag, Monat, Jahr); the
// current segment has the focus and its value is the number it shows.
class TDatePickerAccessible final : public QAccessibleWidget {
public:
    explicit TDatePickerAccessible(TDatePicker* APicker);
    ~TDatePickerAccessible() override;

    // Makes every date field use it; once per program.
    static void Install();

    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QString text(QAccessible::Text AText) const override;
    int childCount() const override;
    QAccessibleInterface* child(int AIndex) const override;
    int indexOfChild(const QAccessibleInterface* AChild) const override;
    QAccessibleInterface* childAt(int AX, int AY) const override;
    QAccessibleInterface* focusChild() const override;

    TDatePicker* Picker() const;

private:
    mutable QList<QAccessible::Id> FSegments;
};

// Tells screen readers that segment ASegment (1 to 3) became the current one.
void AnnounceDateSegment(TDatePicker* APicker, int ASegment);
// Tells screen readers that segment ASegment shows a new number.
void AnnounceDateSegmentValue(TDatePicker* APicker, int ASegment);
