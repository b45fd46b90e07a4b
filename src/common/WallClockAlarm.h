#pragma once

#include <QObject>
#include <QtGlobal>

#include <memory>

// Wakes the program at a moment of the wall clock, and at once when someone sets the wall clock,
// so that a program that sleeps until something is due is neither late nor early after a set
// clock. Linux: a timerfd on the real-time clock, absolute, cancelled when the clock is set.
// Windows: a precise timer, and a look every 20 s while armed for a set clock or another zone.
class TWallClockAlarm final : public QObject {
    Q_OBJECT

public:
    explicit TWallClockAlarm(QObject* AParent = nullptr);
    ~TWallClockAlarm() override;

    // Arms for AMsecs from now (0 or less: at once); replaces an earlier arming.
    void ArmIn(qint64 AMsecs);
    void Disarm();
    bool Armed() const { return FArmed; }

signals:
    // The armed moment has come.
    void Due();
    // The wall clock was set while armed; the alarm is disarmed, the caller arms anew.
    void ClockSet();

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
    bool FArmed = false;
};
