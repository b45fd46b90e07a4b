#pragma once

#include <QString>

#include <array>
#include <functional>

class QAccessibleInterface;
class QLineEdit;

// A field of numbered segments in one edit field (the time field, the date field) as a screen
// reader sees it: a group named like the field, whose description is the shown text, with one spin
// button per segment. The current segment is the one with the focus, and its value is the number it
// shows. A screen reader thus says which segment a key moved to and only the new number after a
// step or a digit, where a text field would be read as replaced and selected text ("Auswahl
// gelöscht", "21 ausgewählt"); the text events of the edit field stay unheard, also while the field
// is hidden or not yet focused.

inline constexpr int kMaxFieldSegments = 3;

// What sets one kind of field apart; given once per kind and kept for the program's life.
struct TSegmentedField {
    // The segments' names, untranslated (QT_TRANSLATE_NOOP in context "SegmentedField"): the
    // kinds are made before a translation is installed, so a name is translated as it is read.
    std::array<const char*, kMaxFieldSegments> Names;
    std::array<int, kMaxFieldSegments> Minimum;
    std::array<int, kMaxFieldSegments> Maximum;
    // The segments the field shows now, and the current one (from 1).
    std::function<int(const QLineEdit*)> Count;
    std::function<int(const QLineEdit*)> Current;
    // The characters segment ASegment shows, "_" for a place not yet typed.
    std::function<QString(const QLineEdit*, int)> Text;
};

// The accessible of AField, described by AKind.
QAccessibleInterface* NewSegmentedFieldAccessible(QLineEdit* AField, const TSegmentedField& AKind);

// Tells screen readers that segment ASegment (1 to 3) of the field became the current one.
void AnnounceCurrentSegment(QLineEdit* AField, int ASegment);
// Tells screen readers that segment ASegment shows a new number.
void AnnounceSegmentValue(QLineEdit* AField, int ASegment);
