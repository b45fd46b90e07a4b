#pragma once

#include <QObject>

// Suspend and resume as the system announces them: PrepareForSleep(true) before the machine sleeps,
// PrepareForSleep(false) after it woke up. Linux: logind's signal of the same name on the system
// bus; without a system bus nothing is reported.
class TSleepWatcher final : public QObject {
    Q_OBJECT

public:
    explicit TSleepWatcher(QObject* AParent = nullptr);

    // Whether the system's announcements are subscribed.
    bool Connected() const { return FConnected; }

signals:
    void PrepareForSleep(bool ASuspend);

private slots:
    void SleepNotice(bool ASuspend);

private:
    bool FConnected = false;
};
