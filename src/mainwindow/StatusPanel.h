#pragma once

#include <QLabel>

// One panel of the status bar. A text wider than the panel (a large font) is cut at its end with
// "…", so that its beginning stays readable; the whole text stays the label's, for screen readers.
class TStatusPanel final : public QLabel {
    Q_OBJECT

public:
    explicit TStatusPanel(QWidget* AParent);

protected:
    void paintEvent(QPaintEvent* AEvent) override;
};
