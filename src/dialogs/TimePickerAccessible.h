#pragma once

#include <QAccessibleWidget>
#include <QList>

class TTimePicker;

// The time field as a screen reader sees it: a group named like the field, whose description is
// the shown time, with one spin button per segment (Stunden, Minuten, Sekunden). The current
// segment is the one with the focus, and its value is the number it shows. A screen reader thus
// says which segment a key moved to and only the new number after a step or a digit, where a text
// field would be read as replaced and selected text ("Auswahl gelöscht", "21 ausgewählt"); the
// text events of the edit field stay unheard, also while the field is hidden or not yet focused.
class TTimePickerAccessible final : public QAccessibleWidget {
public:
    explicit TTimePickerAccessible(TTimePicker* APicker);
    ~TTimePickerAccessible() override;

    // Makes every time field use it; once per program.
    static void Install();

    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QString text(QAccessible::Text AText) const override;
    int childCount() const override;
    QAccessibleInterface* child(int AIndex) const override;
    int indexOfChild(const QAccessibleInterface* AChild) const override;
    QAccessibleInterface* childAt(int AX, int AY) const override;
    QAccessibleInterface* focusChild() const override;

    TTimePicker* Picker() const;

private:
    mutable QList<QAccessible::Id> FSegments;
};

// Tells screen readers that segment ASegment (1 to 3) of the field became the current one.
void AnnounceCurrentSegment(TTimePicker* APicker, int ASegment);
// Tells screen readers that segment ASegment shows a new number.
void AnnounceSegmentValue(TTimePicker* APicker, int ASegment);
