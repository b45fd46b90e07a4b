/*
 * Keeps the schedule list in step with the runner's plan. Row i shows plan entry i, so row numbers
 * serve as plan indexes. FillLvZeitplan rebuilds every row and selects the first; the user's check
 * box changes go to the runner and are saved.
 */
#include "mainwindow/Haupt.h"

#include "common/TextHelpers.h"
#include "mainwindow/ScheduleList.h"
#include "schedule/Plan.h"
#include "schedule/ScheduleRunner.h"

#include <QLabel>

void TForm1_SP::FillLvZeitplan()
{
    // Drawing stays off while all rows are replaced, so the list repaints once at the end.
    LvZeitplan->setUpdatesEnabled(false);
    LvZeitplan->clear();
    QList<QTreeWidgetItem*> rows;
    const TPlan& plan = FRunner->Plan();
    rows.reserve(plan.Count());
    for (int i = 0; i < plan.Count(); ++i) {
        const TPlanzeit* entry = plan.GetZeiten(i);
        rows.append(TScheduleList::MakeRow(entry->Checked(), RowTextsOf(*entry)));
    }
    LvZeitplan->addTopLevelItems(rows);
    if (LvZeitplan->topLevelItemCount() > 0)
        SelectRow(0);
    LvZeitplan->setUpdatesEnabled(true);
}

void TForm1_SP::SelectRow(int ARow)
{
    QTreeWidgetItem* item = LvZeitplan->topLevelItem(ARow);
    if (!item)
        return;
    LvZeitplan->setCurrentItem(item, 0);
    LvZeitplan->scrollToItem(item);
}

int TForm1_SP::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = LvZeitplan->selectedItems();
    // -1 when nothing is selected.
    return selected.isEmpty() ? -1 : LvZeitplan->indexOfTopLevelItem(selected.first());
}

void TForm1_SP::LvZeitplanItemChecked(int ARow)
{
    // Only the user's changes count: the program changes check boxes with IsItemChecked false or
    // before the window is shown, and writes the file itself.
    if (!isVisible() || !IsItemChecked)
        return;
    // A row without a plan entry is ignored.
    if (!FRunner->Plan().GetZeiten(ARow))
        return;
    FRunner->SetChecked(ARow, TScheduleList::RowChecked(LvZeitplan->topLevelItem(ARow)));
    SaveSettings();
}

void TForm1_SP::LvZeitplanEnter()
{
    // The heading is spoken without its mnemonic ampersand.
    FSprachausgabe->Output(RemoveAmpersand(LblZeitplan->text()).toStdU16String(), false);
}

void TForm1_SP::LblZeitplanClick()
{
    // Focus moves only when the list can take it.
    if (LvZeitplan->isVisible() && LvZeitplan->isEnabled() && LvZeitplan->focusPolicy() != Qt::NoFocus)
        LvZeitplan->setFocus(Qt::MouseFocusReason);
}
