#pragma once

#include <QString>

class QLabel;
class QSpinBox;
class QTreeWidget;
class QWidget;

// The name a screen reader reads for a control named by a label: the label's caption without its
// accelerator marks and without a closing colon ("&Lautstärke:" names the field "Lautstärke").
QString AccessibleNameOfLabel(const QString& ACaption);

// AControl is named by ALabel, whose accelerator moves the focus to it. A screen reader takes the
// name of a labelled control from the label: both get the name without the colon.
void NameByLabel(QLabel* ALabel, QWidget* AControl);

// Tells screen readers which line of the list has the focus, as the list does when the line
// changes: entering a list whose current line stays tells them nothing else, and Orca then said
// only the list's name. The tree's lines count after its heading row.
void AnnounceCurrentLine(QTreeWidget* AList);

// A spin box tells screen readers each new value, however it was set: Qt announces none that
// comes from setValue, so Orca stayed silent at each step of the keys that set it.
void AnnounceValueChanges(QSpinBox* ASpinBox);
