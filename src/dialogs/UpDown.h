#pragma once

#include <QWidget>

class QToolButton;

// A pair of spin arrows for a field beside them. It holds no value of its own and never takes the
// focus: it only reports which arrow was pressed (repeating while it is held), and the field steps
// itself.
class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* AParent);

    // Places the arrows at the right edge of AField, as high as the field.
    void Attach(const QWidget* AField);
    // The width the arrows take for a field of that height.
    int WidthForHeight(int AHeight) const;

    QToolButton* UpButton() const { return FUp; }
    QToolButton* DownButton() const { return FDown; }

signals:
    // +1 for the upper arrow, -1 for the lower one.
    void Changing(int ADirection);

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    QToolButton* FUp;
    QToolButton* FDown;
};
