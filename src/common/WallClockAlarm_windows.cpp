#include "common/WallClockAlarm.h"

#include <QTimer>

#include <algorithm>

// A precise timer; a set clock is noticed by the caller's own checks.
struct TWallClockAlarm::TImpl {
    QTimer Timer;
};

TWallClockAlarm::TWallClockAlarm(QObject* AParent)
    : QObject(AParent)
    , FImpl(std::make_unique<TImpl>())
{
    FImpl->Timer.setSingleShot(true);
    FImpl->Timer.setTimerType(Qt::PreciseTimer);
    connect(&FImpl->Timer, &QTimer::timeout, this, [this] {
        FArmed = false;
        emit Due();
    });
}

TWallClockAlarm::~TWallClockAlarm() = default;

void TWallClockAlarm::ArmIn(qint64 AMsecs)
{
    FImpl->Timer.start(static_cast<int>(std::clamp<qint64>(AMsecs, 0, 24LL * 3600 * 1000)));
    FArmed = true;
}

void TWallClockAlarm::Disarm()
{
    FArmed = false;
    FImpl->Timer.stop();
}
