#pragma once

#include <QComboBox>

// A drop-down list of colours, read by a screen reader as a named list whose value is the shown
// colour: on entry it says its name and colour, and at each step the new colour. Qt names a
// drop-down list by its shown line and tells a screen reader of a step in no way Orca presents, so
// Orca said neither the colour on entry nor anything at a step. Here the list carries its own name,
// its shown line is its text, and each step announces the new line as that text.
class TColorList final : public QComboBox {
    Q_OBJECT

public:
    explicit TColorList(QWidget* AParent);

private:
    void ShownTextChanged();

    QString FShownText;
};
