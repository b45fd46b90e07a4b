#pragma once

#include <QTreeWidget>

// The schedule as a list with columns, one check box per row in the first column, grid lines and
// whole-row selection. What a screen reader needs beyond Qt's own: each row's first cell is a check
// box a screen reader knows as one (TScheduleListAccessible), and a changed check box is announced
// as a state change of that cell (Qt announces none).
class TScheduleList final : public QTreeWidget {
    Q_OBJECT

public:
    explicit TScheduleList(QWidget* AParent);

    // A new row at ARow (the end for -1) with check box, time and sound.
    QTreeWidgetItem* InsertRow(int ARow, bool AChecked, const QString& AZeit, const QString& ASound);
    // A row as InsertRow makes it, not yet in the list: a whole schedule is added in one step.
    static QTreeWidgetItem* MakeRow(bool AChecked, const QString& AZeit, const QString& ASound);
    void SetRowChecked(QTreeWidgetItem* AItem, bool AChecked);
    static bool RowChecked(const QTreeWidgetItem* AItem);
    int CurrentRow() const;

signals:
    // A row's check box changed, whoever changed it.
    void ItemChecked(int ARow);
    // The list got the focus from another control of the window.
    void Entered();
    // The context menu is asked for, at this global position.
    void ContextMenuAt(const QPoint& AGlobalPos);

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;

private:
    void ItemDataChanged(QTreeWidgetItem* AItem, int AColumn);
    void AnnounceChecked(int ARow);

    // The focus left only for another window or a menu and comes back without being moved.
    bool FLeftForAWhile = false;
};
