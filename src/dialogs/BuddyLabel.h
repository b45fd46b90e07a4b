#pragma once

#include <QLabel>

// A label that hands the focus to the control it names when it is clicked, as its accelerator key
// does.
class TBuddyLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* AEvent) override;
};
