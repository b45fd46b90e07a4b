/*
 * Shows the runner's countdown timers in a list view. The model asks TScheduleRunner for the
 * timers and each row's text on every read and keeps no copy, so its Refresh only resets it. The
 * view keeps its current row on the same timer across a refresh, and it turns Space and Delete
 * into runner calls whose answer it emits.
 */
#include "mainwindow/TimerList.h"

#include "common/Clock.h"
#include "schedule/ScheduleRunner.h"

#include <QKeyEvent>

TTimerListModel::TTimerListModel(TScheduleRunner& ARunner, QObject* AParent)
    : QAbstractListModel(AParent)
    , FRunner(ARunner)
{
}

int TTimerListModel::rowCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : static_cast<int>(FRunner.Timers().size());
}

QVariant TTimerListModel::data(const QModelIndex& AIndex, int ARole) const
{
    // Drawing, the screen reader and the tip all get the same row text from the runner.
    if (ARole != Qt::DisplayRole && ARole != Qt::AccessibleTextRole && ARole != Qt::ToolTipRole)
        return {};
    const int id = TimerId(AIndex.row());
    if (!id)
        return {};
    return FRunner.TimerRowText(id);
}

int TTimerListModel::TimerId(int ARow) const
{
    const auto& timers = FRunner.Timers();
    if (ARow < 0 || ARow >= static_cast<int>(timers.size()))
        return 0;
    return timers[static_cast<std::size_t>(ARow)].Id;
}

void TTimerListModel::Refresh()
{
    beginResetModel();
    endResetModel();
}

TTimerList::TTimerList(TScheduleRunner& ARunner, QWidget* AParent)
    : QListView(AParent)
    , FRunner(ARunner)
    , FModel(new TTimerListModel(ARunner, this))
{
    setModel(FModel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    // A row too wide for a large font ends in "…" instead of a scroll bar taking a row's room; the
    // screen reader and the row's tip have the whole text.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
}

int TTimerList::Count() const
{
    return FModel->rowCount();
}

void TTimerList::Refresh()
{
    // The row and its timer are taken before the reset, which loses the current index.
    const int row = currentIndex().row();
    const int id = FModel->TimerId(row);
    FModel->Refresh();
    int newRow = -1;
    for (int i = 0; i < Count(); ++i) {
        if (FModel->TimerId(i) == id)
            newRow = i;
    }
    // The row's timer is gone: the row that took its place, or the last.
    if (newRow < 0 && Count() > 0)
        newRow = std::min(std::max(row, 0), Count() - 1);
    // Example: four rows with row 3 current; its timer ends and three rows remain, so row min(3,
    // 2) = 2 is taken; with no current row the first is taken.
    if (newRow >= 0)
        setCurrentIndex(FModel->index(newRow));
}

void TTimerList::keyPressEvent(QKeyEvent* AEvent)
{
    // A key from the number pad still counts as plain, so its Delete works too.
    const bool plain = (AEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int id = FModel->TimerId(currentIndex().row());
    // Without a timer in the current row, or with a modifier held, the keys go to the list view as
    // usual.
    if (plain && id && (AEvent->key() == Qt::Key_Space || AEvent->key() == Qt::Key_Delete)) {
        const TScheduleRunner::TTimerAnswer answer =
            AEvent->key() == Qt::Key_Space ? FRunner.ToggleTimerPause(id) : FRunner.EndTimer(id);
        emit Answered(answer.Text);
        AEvent->accept();
        return;
    }
    QListView::keyPressEvent(AEvent);
}
