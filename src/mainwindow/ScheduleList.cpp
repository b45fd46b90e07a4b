#include "mainwindow/ScheduleList.h"

#include "common/TextHelpers.h"
#include "dialogs/FontSizedIndicatorStyle.h"
#include "dialogs/GridLineDelegate.h"
#include "mainwindow/ScheduleListAccessible.h"
#include "schedule/Planzeit.h"
#include "schedule/ZeitplanZusatz.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

// A row of the list. It remembers the check state it had when last seen, so that only a real
// change of the check box counts as one: the list reports every change of a row's data alike.
class TScheduleRow final : public QTreeWidgetItem {
public:
    TScheduleRow(const QStringList& ATexts, bool AChecked)
        : QTreeWidgetItem(ATexts)
        , KnownChecked(AChecked)
    {
    }

    bool KnownChecked;
};


} // namespace

TScheduleList::TScheduleList(QWidget* AParent)
    : QTreeWidget(AParent)
{
    TScheduleListAccessible::Install();
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    setItemDelegate(new TGridLineDelegate(this));
    auto* style = new TFontSizedIndicatorStyle();
    style->setParent(this);
    setStyle(style);
    // Item views ignore their label's buddy: the name is set here.
    setAccessibleName(tr("Zeitplan"));
    connect(this, &QTreeWidget::itemChanged, this, &TScheduleList::ItemDataChanged);
    // New or changed texts may need more room than their column has.
    connect(model(), &QAbstractItemModel::rowsInserted, this, &TScheduleList::FitColumns);
    connect(model(), &QAbstractItemModel::dataChanged, this, &TScheduleList::FitColumns);
}

void TScheduleList::SetColumnShares(const QList<int>& APercents)
{
    FColumnShares = APercents;
    FitColumns();
}

void TScheduleList::FitColumns()
{
    const int count = columnCount();
    if (FColumnShares.isEmpty() || count == 0)
        return;
    const int listWidth = width();
    int used = 0;
    bool enlarged = false;
    for (int i = 0; i < count; ++i) {
        const int share = i < count - 1 && i < FColumnShares.size() ? listWidth * FColumnShares[i] / 100
                                                                   : std::max(0, listWidth - used);
        const int needed = std::max(header()->sectionSizeHint(i), sizeHintForColumn(i));
        // The last column holds the free text: it takes the rest, but at least its heading.
        const int width = i < count - 1 ? std::max(share, needed) : std::max(share, header()->sectionSizeHint(i));
        enlarged |= width > share;
        header()->resizeSection(i, width);
        used += width;
    }
    // The shares fill the width exactly (the frame's pixels aside); only columns that needed more
    // make the list scroll sideways.
    setHorizontalScrollBarPolicy(enlarged ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TScheduleList::resizeEvent(QResizeEvent* AEvent)
{
    QTreeWidget::resizeEvent(AEvent);
    FitColumns();
}

TScheduleRowTexts RowTextsOf(const TPlanzeit& AEntry)
{
    TScheduleRowTexts texts;
    texts.Zeit = AEntry.ZeitString();
    texts.Sound = AEntry.FilenameString();
    texts.Tage = (AEntry.IstEinmalig() ? EinmaligText(AEntry.Einmalig()) : WochentageText(AEntry.Wochentage()))
                 + WiederholungText(AEntry.Wiederholung());
    // Speech reads the short forms badly ("Mo–Fr" comes out as "mo ef er", the dash unspoken):
    // the screen reader is given the days in words.
    const QString spoken = (AEntry.IstEinmalig() ? EinmaligSprechtext(AEntry.Einmalig())
                                                 : WochentageSprechtext(AEntry.Wochentage()))
                           + WiederholungSprechtext(AEntry.Wiederholung());
    if (spoken != texts.Tage)
        texts.TageGesprochen = spoken;
    // Qt lays out a cell's whole text at every repaint: a text of megabytes from a settings file
    // would stall the window and the schedule with it. The cell shows what the dialog's field takes,
    // as one line; the entry keeps its whole text.
    const QString& ansage = AEntry.Ansage();
    texts.Ansage = LineStart(ansage, kMaxAnsageLength);
    if (ansage.size() > texts.Ansage.size())
        texts.Ansage += QChar(0x2026);
    return texts;
}

QTreeWidgetItem* TScheduleList::MakeRow(bool AChecked, const TScheduleRowTexts& ATexts)
{
    auto* item = new TScheduleRow(QStringList{ATexts.Zeit, ATexts.Sound, ATexts.Tage, ATexts.Ansage}, AChecked);
    if (!ATexts.TageGesprochen.isEmpty())
        item->setData(2, Qt::AccessibleTextRole, ATexts.TageGesprochen);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, AChecked ? Qt::Checked : Qt::Unchecked);
    return item;
}

QTreeWidgetItem* TScheduleList::InsertRow(int ARow, bool AChecked, const TScheduleRowTexts& ATexts)
{
    QTreeWidgetItem* item = MakeRow(AChecked, ATexts);
    if (ARow < 0 || ARow > topLevelItemCount())
        ARow = topLevelItemCount();
    insertTopLevelItem(ARow, item);
    return item;
}

void TScheduleList::SetRowChecked(QTreeWidgetItem* AItem, bool AChecked)
{
    if (AItem)
        AItem->setCheckState(0, AChecked ? Qt::Checked : Qt::Unchecked);
}

bool TScheduleList::RowChecked(const QTreeWidgetItem* AItem)
{
    return AItem && AItem->checkState(0) == Qt::Checked;
}

int TScheduleList::CurrentRow() const
{
    QTreeWidgetItem* item = currentItem();
    return item ? indexOfTopLevelItem(item) : -1;
}

void TScheduleList::ItemDataChanged(QTreeWidgetItem* AItem, int AColumn)
{
    if (AColumn != 0)
        return;
    auto* scheduleRow = dynamic_cast<TScheduleRow*>(AItem);
    const bool checked = RowChecked(AItem);
    if (!scheduleRow || scheduleRow->KnownChecked == checked)
        return;
    scheduleRow->KnownChecked = checked;
    const int row = indexOfTopLevelItem(AItem);
    if (row < 0)
        return;
    AnnounceChecked(row);
    emit ItemChecked(row);
}

void TScheduleList::AnnounceChecked(int ARow)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
    QAccessibleInterface* cell = table ? table->cellAt(ARow, 0) : nullptr;
    if (!cell)
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(cell, changed);
    QAccessible::updateAccessibility(&event);
}

void TScheduleList::keyPressEvent(QKeyEvent* AEvent)
{
    // Space toggles the row's check box whichever of its cells is current.
    if ((AEvent->key() == Qt::Key_Space || AEvent->key() == Qt::Key_Select) && AEvent->modifiers() == Qt::NoModifier) {
        if (QTreeWidgetItem* item = currentItem()) {
            SetRowChecked(item, !RowChecked(item));
            AEvent->accept();
            return;
        }
    }
    // Shift+F10 is the context-menu key of keyboards without a Menu key; X11 reports only the
    // Menu key itself as a request for the context menu.
    if (AEvent->key() == Qt::Key_F10 && AEvent->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos(), AEvent->modifiers());
        contextMenuEvent(&request);
        AEvent->accept();
        return;
    }
    QTreeWidget::keyPressEvent(AEvent);
}

void TScheduleList::focusInEvent(QFocusEvent* AEvent)
{
    QTreeWidget::focusInEvent(AEvent);
    // Coming back from a dialog, another window or a menu is no entering of the list; the first
    // activation of the window, a click, Tab or the label's accelerator are.
    const bool entered = !FLeftForAWhile;
    FLeftForAWhile = false;
    if (entered)
        emit Entered();
}

void TScheduleList::focusOutEvent(QFocusEvent* AEvent)
{
    QTreeWidget::focusOutEvent(AEvent);
    FLeftForAWhile = AEvent->reason() == Qt::ActiveWindowFocusReason || AEvent->reason() == Qt::PopupFocusReason;
}

void TScheduleList::contextMenuEvent(QContextMenuEvent* AEvent)
{
    QPoint global = AEvent->globalPos();
    // From the keyboard the menu opens at the current row, not where the mouse happens to be.
    if (AEvent->reason() == QContextMenuEvent::Keyboard) {
        const QTreeWidgetItem* item = currentItem();
        const QRect rect = item ? visualItemRect(item) : QRect();
        global = viewport()->mapToGlobal(rect.isValid() ? rect.center() : viewport()->rect().center());
    }
    emit ContextMenuAt(global);
    AEvent->accept();
}
