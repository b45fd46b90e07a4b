#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>
#include <QWindow>

// A part of a control that a screen reader sees as an object of its own (a cell, a heading, a
// segment): no object and no children of its own, in its control's window, with the control as
// its parent. FOwner goes null when the control is gone, which the part reports as not valid.
template <typename TOwner>
class TPartAccessible : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FOwner ? FOwner->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FOwner.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

protected:
    explicit TPartAccessible(TOwner* AOwner)
        : FOwner(AOwner)
    {
    }

    QPointer<TOwner> FOwner;
};
