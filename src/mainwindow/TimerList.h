#pragma once

#include <QAbstractListModel>
#include <QListView>

class TScheduleRunner;

// The running countdown timers as rows: name, time left and end time, read from the runner each
// time a row is drawn or a screen reader reads it, so that nothing needs waking each second.
class TTimerListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    TTimerListModel(TScheduleRunner& ARunner, QObject* AParent);
    int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& AIndex, int ARole) const override;
    // The timer of ARow; 0 for none.
    int TimerId(int ARow) const;
    // The timers changed: the rows are read anew.
    void Refresh();

private:
    TScheduleRunner& FRunner;
};

// The list of the running timers below the schedule. Space pauses the current row's timer or lets
// it run on, Delete ends it; what became of it goes to Answered, for the screen reader.
class TTimerList final : public QListView {
    Q_OBJECT
public:
    TTimerList(TScheduleRunner& ARunner, QWidget* AParent);
    // The timers changed: the rows are read anew, the current row kept on its timer where it runs.
    void Refresh();
    int Count() const;

signals:
    void Answered(const QString& AText);

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    TScheduleRunner& FRunner;
    TTimerListModel* FModel;
};
