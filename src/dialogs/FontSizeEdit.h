#pragma once

#include <QSpinBox>

class QAction;

// The font size field with its attached spin arrows. The user may type up to two digits, any
// number while typing; leaving the field puts the nearest size of the range (the smallest for no
// number). Nothing can be pasted into it, and its context menu is empty.
class TFontSizeEdit : public QSpinBox {
public:
    explicit TFontSizeEdit(QWidget* AParent);

    // The inner edit box, whose text the dialog watches.
    using QSpinBox::lineEdit;

    // Width of the attached spin arrows, from their left edge to the control's right edge, for the
    // control at its present height.
    int SpinArrowsWidth() const;
    // Whether AText is a whole number within the range.
    bool IsValidSize(const QString& AText) const;
    // The field's text as the user sees it.
    QString Text() const;
    // Ctrl+V in the field triggers this entry instead of pasting.
    void SetPasteAction(QAction* AAction) { FPasteAction = AAction; }

protected:
    QValidator::State validate(QString& AInput, int& APos) const override;
    void fixup(QString& AInput) const override;
    int valueFromText(const QString& AText) const override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QAction* FPasteAction = nullptr;
};
