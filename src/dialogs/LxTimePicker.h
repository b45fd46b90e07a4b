#pragma once

#include "common/DateTime.h"

#include <QLineEdit>
#include <QPointer>

class TUpDown;

// A time of day in one edit field, "hh:nn " or "hh:nn:ss ", with spin arrows at its right edge.
// No free text is ever typed: one segment (hours, minutes or seconds) is current and shown as the
// field's selection, so a screen reader reads exactly the part the next key acts on. Keys move
// between segments, step the current one, or type its digits; a digit place still empty holds "_".
// The separator is ":" whatever the locale. The trailing blank tells the digit entry that the
// last segment is full.
class TTimePicker : public QLineEdit {
    Q_OBJECT
public:
    explicit TTimePicker(QWidget* AOwner);
    ~TTimePicker() override;

    // The shown time of day, the current segment checked first; MinZeit when the text does not
    // read as a time. Without seconds shown the seconds are 0.
    TDateTime Zeit();
    // Shows AValue's time of day, kept within MinZeit..MaxZeit, and selects the current segment.
    void SetZeit(TDateTime AValue);

    // 1 hours, 2 minutes, 3 seconds.
    int MarkiereNr() const { return FMarkiereNr; }
    // Checks the segment left and selects the new one; nothing when it is the current one.
    void SetMarkiereNr(int AValue);

    bool SekundenAnzeigen() const { return FSekundenAnzeigen; }
    void SetSekundenAnzeigen(bool AValue);

    // Position and width of the whole control, spin arrows included. Each setter moves the arrows
    // along and shows the stored time again (text typed but not yet read is replaced).
    int Top() const { return y(); }
    void SetTop(int AValue);
    int Left() const { return x(); }
    void SetLeft(int AValue);
    int Width() const;
    void SetWidth(int AValue);
    // Top, left and width in this order, then the hours become current.
    void Bounds(int ATop, int ALeft, int AWidth);

    // Selects the current segment; remembers its text (to restore an empty or invalid entry) when
    // MerkeS is set.
    void Markiere(bool MerkeS);
    // Validates the current segment: an empty or non-numeric one gets its remembered text back, a
    // too large one is cut to 23 or 59, a single digit gets a leading zero.
    void CheckEingabe();

    // The spin arrows beside the field.
    TUpDown* UpDown() const;

    // 2 without seconds shown, 3 with them.
    int SegmentCount() const { return LastSegment(); }
    // The two characters segment ASegment (1 to 3) shows, placeholders included.
    QString SegmentText(int ASegment) const { return text().mid(SegmentStart(ASegment), 2); }

    TDateTime MinZeit;
    TDateTime MaxZeit;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void HandleKey(QKeyEvent* AEvent);
    void inputMethodEvent(QInputMethodEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void moveEvent(QMoveEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

public:
    void setVisible(bool AVisible) override;

private:
    int LastSegment() const { return FSekundenAnzeigen ? 3 : 2; }
    static int SegmentStart(int ASegment);
    // Where the caret stands or the selection starts.
    int SelStart() const;
    void ReplaceSelection(const QString& AText);
    void ShowText(const QString& AText);
    void TypeCharacter(QChar AChar);
    void TypeDigit(QChar ADigit);
    void Backspace();
    // Steps the current segment by ADelta, wrapping within it; the other segments never change.
    void Step(int ADelta);
    void SpinChanging(int ADirection);
    void AttachUpDown();
    void ShowStoredZeit();
    void RestoreSelection(int AStart, int ALength);
    // Tells screen readers what a key changed: first the new number of a segment whose text
    // changed, then the segment that became the current one.
    void AnnounceChanges(const QString& ATextBefore, int ASegmentBefore);

    TDateTime FZeit = 0;
    int FMarkiereNr = 1;
    bool FSekundenAnzeigen = false;
    QString Gemerkt;
    QPointer<TUpDown> FUpDown;
};
