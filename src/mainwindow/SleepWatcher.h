#pragma once

#include <QObject>

// Suspend and resume as logind announces them on the system bus (PrepareForSleep: true before
// the machine sleeps, false after it woke up). Without a system bus nothing is reported.
class TSleepWatcher final : public QObject {
    Q_OBJECT

public:
    explicit TSleepWatcher(QObject* AParent = nullptr);

    // Whether logind's signal is subscribed.
    bool Connected() const { return FConnected; }

signals:
    void PrepareForSleep(bool ASuspend);

private slots:
    void LogindPrepareForSleep(bool ASuspend);

private:
    bool FConnected = false;
};
