#pragma once

#include <QAccessibleInterface>
#include <QRect>
#include <QString>

// The text interface of a control whose text a screen reader may read but not edit: the shown text,
// no caret to move, no selection to change. Subclasses give the text (and a selection, if any).
class TReadOnlyAccessibleText : public QAccessibleTextInterface {
public:
    void selection(int, int* AStart, int* AEnd) const override { *AStart = *AEnd = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int AStart, int AEnd) const override { return Shown().mid(AStart, AEnd - AStart); }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* AStart, int* AEnd) const override
    {
        *AStart = *AEnd = 0;
        return {};
    }

protected:
    virtual QString Shown() const = 0;
};
