#pragma once

#include <QLabel>

// One panel of the status bar. A text wider than the panel (a large font) goes on in further lines
// where the panel is high enough for them, else it is cut at its end with "…", so that its
// beginning stays readable; the whole text stays the label's, for screen readers.
class TStatusPanel final : public QLabel {
    Q_OBJECT

public:
    explicit TStatusPanel(QWidget* AParent);

    // How a text that needs more than one line is broken: at blanks, within a word only where it
    // is longer than the line.
    static constexpr int WrapFlags = Qt::TextWrapAnywhere;

    // A panel whose text changes all the time, like a clock: a screen reader reads its text when
    // asked for it, but is not told of every change. A label's name is its text, and each new
    // name is announced to every screen reader client; such a panel has no name, and its text is
    // read as text.
    void SetQuiet();
    bool Quiet() const { return FQuiet; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    bool FQuiet = false;
};
