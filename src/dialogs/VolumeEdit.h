#pragma once

#include <QSpinBox>

// The volume field with its attached spin arrows: a number the user cannot type into, stepped by
// keys and arrows only. A spin box, so that a screen reader reads it with its value.
class TVolumeEdit : public QSpinBox {
public:
    explicit TVolumeEdit(QWidget* AParent);

    // Width of the attached spin arrows, from their left edge to the control's right edge, for the
    // control at its present height.
    int SpinArrowsWidth() const;
    // Read-only, yet the arrows still step it within its range.
    StepEnabled stepEnabled() const override;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
};
