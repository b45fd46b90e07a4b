#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPair>
#include <QPointer>

class TScheduleList;

// The schedule list as a screen reader sees it: a table whose rows are the entries and whose first
// cell holds the entry's check box. Qt's own tree accessibility makes every cell anew each time it
// is asked for, so a screen reader never takes an event about a cell for the cell it has the
// focus on, and it names the check box's action "Toggle", which Orca does not take for a check
// box: Orca said neither a row's state nor its change. Here each cell is one object for as long as
// its row stays where it is, and the first cell of a row is a check box as screen readers know it.
class TScheduleListAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TScheduleListAccessible(TScheduleList* AList);
    ~TScheduleListAccessible() override;

    // Makes every schedule list use it; once per program.
    static void Install();

    void* interface_cast(QAccessible::InterfaceType AType) override;
    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface* child(int AIndex) const override;
    int indexOfChild(const QAccessibleInterface* AChild) const override;
    QAccessibleInterface* childAt(int AX, int AY) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int ARow, int AColumn) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int AColumn) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int ARow) const override;
    bool selectRow(int ARow) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int ARow) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* AEvent) override;

    TScheduleList* List() const;
    // The heading cell of a column (ARow -1) or a cell of the list.
    QAccessibleInterface* CellFor(int ARow, int AColumn) const;

private:
    void ForgetCells();

    // The cells handed out so far, by row (-1 for the headings) and column.
    mutable QHash<QPair<int, int>, QAccessible::Id> FCells;
};
