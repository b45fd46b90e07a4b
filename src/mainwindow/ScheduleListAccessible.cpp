/*
 * Presents a TScheduleList to screen readers as a table, through a factory that Install registers
 * for objects of that class. The table's children are the column headings, kept as row -1,
 * followed by the cells. CellFor creates heading and cell parts on demand, registers them with
 * QAccessible and keeps only their ids in FCells under (row, column), so repeated queries return
 * the same object while it still fits its place. modelChange and the destructor drop these parts
 * when rows move or the table goes. A cell in the first column carries the row's check box, shown
 * as a checkable state with a "toggle" action that changes the row through the list itself.
 */
#include "mainwindow/ScheduleListAccessible.h"

#include "dialogs/AccessibleFactory.h"
#include "dialogs/PartAccessible.h"
#include "mainwindow/ScheduleList.h"

#include <QHeaderView>
#include <QPersistentModelIndex>

namespace {

// The name AT-SPI screen readers know a check box's action by; Qt's own is "Toggle", which Orca
// does not take for one, and then says neither a row's state nor its change.
const QString kToggle = QStringLiteral("toggle");

// Moves a rectangle from AWidget's coordinates to the screen by that widget's origin. For example,
// (10, 0, 50×20) in a viewport at (100, 200) becomes (110, 200, 50×20). An invalid rectangle, such
// as one for a row that is not laid out, stays empty.
QRect GlobalRect(const QWidget* AWidget, const QRect& ALocal)
{
    return ALocal.isValid() ? ALocal.translated(AWidget->mapToGlobal(QPoint(0, 0))) : QRect();
}

// A column heading.
class THeadingAccessible final : public TPartAccessible<TScheduleList> {
public:
    // FColumn is a logical column; CellFor passes only columns within range.
    THeadingAccessible(const TScheduleListAccessible* ATable, int AColumn)
        : TPartAccessible(ATable->List())
        , FColumn(AColumn)
    {
    }

    // A heading becomes invalid once its column no longer exists, for example after the column
    // count drops.
    bool isValid() const override { return FOwner && FColumn < FOwner->columnCount(); }
    QString text(QAccessible::Text AText) const override
    {
        if (!FOwner || AText != QAccessible::Name)
            return {};
        return FOwner->headerItem() ? FOwner->headerItem()->text(FColumn) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!FOwner)
            return {};
        const QHeaderView* header = FOwner->header();
        // sectionViewportPosition counts from the header's viewport and already includes any
        // sideways scrolling, so the rectangle is mapped from that viewport and not from the
        // header.
        const QRect local(header->sectionViewportPosition(FColumn), 0, header->sectionSize(FColumn), header->height());
        return GlobalRect(header->viewport(), local);
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !FOwner || FOwner->header()->isHidden();
        return state;
    }

private:
    int FColumn;
};

// A cell of the list; the first cell of a row carries the entry's check box.
class TCellAccessible final : public TPartAccessible<TScheduleList>,
                              public QAccessibleTableCellInterface,
                              public QAccessibleActionInterface {
public:
    // FIndex is persistent, so the cell follows its item when the model moves rows. FTable is kept
    // so the cell can find its column heading.
    TCellAccessible(const TScheduleListAccessible* ATable, const QModelIndex& AIndex)
        : TPartAccessible(ATable->List())
        , FTable(ATable)
        , FIndex(AIndex)
    {
    }

    // Only the two interfaces this class adds are answered; every other type gives null.
    void* interface_cast(QAccessible::InterfaceType AType) override
    {
        if (AType == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (AType == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isValid() const override { return FOwner && FIndex.isValid(); }

    QString text(QAccessible::Text AText) const override
    {
        if (!isValid())
            return {};
        switch (AText) {
        case QAccessible::Name: {
            // A cell may carry words for the screen reader in place of a short form it shows.
            const QVariant spoken = FIndex.data(Qt::AccessibleTextRole);
            // MakeRow sets AccessibleTextRole only on the days column, and only when the spoken
            // text differs from the shown one, so other cells fall back to their shown text.
            return spoken.isValid() ? spoken.toString() : FIndex.data(Qt::DisplayRole).toString();
        }
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override { return FOwner ? GlobalRect(FOwner->viewport(), FOwner->visualRect(FIndex)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        state.selected = FOwner->selectionModel()->isSelected(FIndex);
        state.focused = FOwner->hasFocus() && FOwner->currentIndex() == FIndex;
        // A cell scrolled out of the viewport is reported both invisible and offscreen.
        state.invisible = !FOwner->viewport()->rect().intersects(FOwner->visualRect(FIndex));
        state.offscreen = state.invisible;
        if (Checkable()) {
            state.checkable = true;
            state.checked = FIndex.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        return state;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return isValid() && FOwner->selectionModel()->isSelected(FIndex); }
    // The heading comes from CellFor, so it is the same cached object that child() hands out.
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        QAccessibleInterface* heading = FTable->CellFor(-1, FIndex.column());
        return heading ? QList<QAccessibleInterface*>{heading} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return FIndex.column(); }
    int rowIndex() const override { return FIndex.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // QAccessibleActionInterface
    QStringList actionNames() const override { return Checkable() ? QStringList{kToggle} : QStringList{}; }
    // The toggle goes through SetRowChecked, so the list's itemChanged handling announces the
    // change and emits ItemChecked just as a press of Space does.
    void doAction(const QString& AName) override
    {
        if (AName != kToggle || !Checkable())
            return;
        QTreeWidgetItem* item = FOwner->topLevelItem(FIndex.row());
        FOwner->SetRowChecked(item, !TScheduleList::RowChecked(item));
    }
    QStringList keyBindingsForAction(const QString& AName) const override
    {
        // Space is the key the list's keyPressEvent uses to toggle the current row.
        return AName == kToggle ? QStringList{QStringLiteral("space")} : QStringList{};
    }

private:
    // MakeRow makes every column user-checkable but gives only column 0 a check state, so only the
    // first cell of a row passes this test.
    bool Checkable() const
    {
        return isValid() && (FIndex.flags() & Qt::ItemIsUserCheckable) && FIndex.data(Qt::CheckStateRole).isValid();
    }

    const TScheduleListAccessible* FTable;
    QPersistentModelIndex FIndex;
};

// Only an object of exactly this class name that casts to TScheduleList gets this table; any other
// object gives null.
QAccessibleInterface* ScheduleListFactory(const QString& AClassName, QObject* AObject)
{
    if (AClassName == QLatin1String("TScheduleList"))
        if (auto* list = qobject_cast<TScheduleList*>(AObject))
            return new TScheduleListAccessible(list);
    return nullptr;
}

} // namespace

TScheduleListAccessible::TScheduleListAccessible(TScheduleList* AList)
    : QAccessibleWidget(AList, QAccessible::Table)
{
}

// The cached parts keep a pointer back to this table, so they are deleted along with it.
TScheduleListAccessible::~TScheduleListAccessible()
{
    ForgetCells();
}

void TScheduleListAccessible::Install()
{
    InstallAccessibleFactory(ScheduleListFactory);
}

TScheduleList* TScheduleListAccessible::List() const
{
    return static_cast<TScheduleList*>(widget());
}

void* TScheduleListAccessible::interface_cast(QAccessible::InterfaceType AType)
{
    if (AType == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(AType);
}

QAccessible::Role TScheduleListAccessible::role() const
{
    return QAccessible::Table;
}

int TScheduleListAccessible::columnCount() const
{
    return List()->columnCount();
}

int TScheduleListAccessible::rowCount() const
{
    return List()->topLevelItemCount();
}

// The children are numbered as the item view numbers them in its own events: the headings first,
// then the cells row by row.
int TScheduleListAccessible::childCount() const
{
    // Example: with 3 rows and 4 columns there are 16 children, 4 headings followed by 12 cells.
    return (rowCount() + 1) * columnCount();
}

QAccessibleInterface* TScheduleListAccessible::child(int AIndex) const
{
    const int columns = columnCount();
    if (AIndex < 0 || columns == 0)
        return nullptr;
    // Child 2 with 4 columns gives row -1, the heading of column 2; child 5 gives row 0, column 1.
    // Indexes past the last cell give null, because CellFor checks the row.
    return CellFor(AIndex / columns - 1, AIndex % columns);
}

int TScheduleListAccessible::indexOfChild(const QAccessibleInterface* AChild) const
{
    if (!AChild)
        return -1;
    // A heading carries no row or column of its own, so it is found by comparing it with each
    // column's cached heading.
    if (AChild->role() == QAccessible::ColumnHeader) {
        for (int column = 0; column < columnCount(); ++column)
            if (CellFor(-1, column) == AChild)
                return column;
        return -1;
    }
    QAccessibleTableCellInterface* cell = const_cast<QAccessibleInterface*>(AChild)->tableCellInterface();
    if (!cell || AChild->parent() != this)
        return -1;
    // This is the inverse of child(): the cell at row 1, column 2 with 4 columns is child 10.
    return (cell->rowIndex() + 1) * columnCount() + cell->columnIndex();
}

QAccessibleInterface* TScheduleListAccessible::CellFor(int ARow, int AColumn) const
{
    // Row -1 stands for the headings; anything outside the headings and rows gives null.
    if (AColumn < 0 || AColumn >= columnCount() || ARow < -1 || ARow >= rowCount())
        return nullptr;
    const QPair<int, int> key(ARow, AColumn);
    if (const QAccessible::Id id = FCells.value(key)) {
        QAccessibleInterface* known = QAccessible::accessibleInterface(id);
        // A cell follows its row; where rows came or went without the list being told, the cell
        // known for this place may stand for another row now.
        QAccessibleTableCellInterface* cell = known && ARow >= 0 ? known->tableCellInterface() : nullptr;
        // A heading is reused whenever it still exists. A cell is reused only while it is valid
        // and its persistent index still sits in ARow. If a cell cached for row 2 now reports row
        // 3 after an insertion, it is deleted here and a new one is made.
        if (known && (ARow < 0 || (known->isValid() && cell && cell->rowIndex() == ARow)))
            return known;
        FCells.remove(key);
        // The cached id may already have been dropped by QAccessible; only a part that still
        // exists is deleted.
        if (known)
            QAccessible::deleteAccessibleInterface(id);
    }
    QAccessibleInterface* cell = nullptr;
    if (ARow < 0)
        cell = new THeadingAccessible(this, AColumn);
    else
        cell = new TCellAccessible(this, List()->model()->index(ARow, AColumn));
    // Once registered, the part is looked up by its id from then on; FCells holds nothing else.
    FCells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QAccessibleInterface* TScheduleListAccessible::cellAt(int ARow, int AColumn) const
{
    // The table interface offers no headings as cells, so a negative row gives null here, although
    // CellFor would return a heading for it.
    return ARow < 0 ? nullptr : CellFor(ARow, AColumn);
}

QAccessibleInterface* TScheduleListAccessible::childAt(int AX, int AY) const
{
    TScheduleList* list = List();
    const QPoint inViewport = list->viewport()->mapFromGlobal(QPoint(AX, AY));
    const QModelIndex index = list->indexAt(inViewport);
    if (index.isValid())
        return CellFor(index.row(), index.column());
    // A point outside every cell is tried against the heading row. logicalIndexAt gives -1 past
    // the last section, and CellFor turns that into null.
    const QPoint inHeader = list->header()->viewport()->mapFromGlobal(QPoint(AX, AY));
    if (list->header()->viewport()->rect().contains(inHeader))
        return CellFor(-1, list->header()->logicalIndexAt(inHeader));
    return nullptr;
}

QAccessibleInterface* TScheduleListAccessible::focusChild() const
{
    TScheduleList* list = List();
    const QModelIndex current = list->currentIndex();
    // A cell is reported as focused only while the list itself has the focus.
    return list->hasFocus() && current.isValid() ? CellFor(current.row(), current.column()) : nullptr;
}

int TScheduleListAccessible::selectedCellCount() const
{
    // Because whole rows are selected, one selected row counts as many cells as there are columns:
    // 4 with 4 columns.
    return static_cast<int>(List()->selectionModel()->selectedIndexes().size());
}

QList<QAccessibleInterface*> TScheduleListAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    for (const QModelIndex& index : List()->selectionModel()->selectedIndexes())
        if (QAccessibleInterface* cell = CellFor(index.row(), index.column()))
            cells << cell;
    return cells;
}

QString TScheduleListAccessible::columnDescription(int AColumn) const
{
    QTreeWidgetItem* heading = List()->headerItem();
    return heading ? heading->text(AColumn) : QString();
}

int TScheduleListAccessible::selectedRowCount() const
{
    return static_cast<int>(selectedRows().size());
}

QList<int> TScheduleListAccessible::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : List()->selectionModel()->selectedRows())
        rows << index.row();
    return rows;
}

bool TScheduleListAccessible::isRowSelected(int ARow) const
{
    return List()->selectionModel()->isRowSelected(ARow, QModelIndex());
}

bool TScheduleListAccessible::selectRow(int ARow)
{
    QTreeWidgetItem* item = List()->topLevelItem(ARow);
    if (!item)
        return false;
    // In the list's single-selection mode, making the row current also selects it and clears the
    // previous selection.
    List()->setCurrentItem(item);
    return true;
}

bool TScheduleListAccessible::unselectRow(int ARow)
{
    QTreeWidgetItem* item = List()->topLevelItem(ARow);
    if (!item)
        return false;
    // The current item is left where it is; only the selection is removed.
    item->setSelected(false);
    return true;
}

void TScheduleListAccessible::modelChange(QAccessibleTableModelChangeEvent* AEvent)
{
    // A cell stands for a position in the list: once rows move, come or go, the cells are made
    // anew. A change of a row's data keeps them.
    if (AEvent->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        ForgetCells();
}

void TScheduleListAccessible::ForgetCells()
{
    // The ids are taken out and the cache is cleared before any part is deleted. Parts that
    // QAccessible has already dropped are skipped.
    const QList<QAccessible::Id> ids = FCells.values();
    FCells.clear();
    for (const QAccessible::Id id : ids)
        if (QAccessible::accessibleInterface(id))
            QAccessible::deleteAccessibleInterface(id);
}
