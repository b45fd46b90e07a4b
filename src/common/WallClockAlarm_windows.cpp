#include "common/WallClockAlarm.h"

#include "common/BootClock.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

// A hidden program gets no word of a set clock or another zone here: while armed, it compares the
// local wall clock with the real time passed this often.
constexpr int kLookMsecs = 20 * 1000;
// A wall clock further than this from the real time passed counts as set.
constexpr qint64 kClockSetMsecs = 2000;

qint64 LocalWallMsecs()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.toMSecsSinceEpoch() + qint64(now.offsetFromUtc()) * 1000;
}

} // namespace

// A precise timer for the moment, and a look now and then for a set clock.
struct TWallClockAlarm::TImpl {
    QTimer Timer;
    QTimer Look;
    qint64 ArmedWall = 0;
    qint64 ArmedSinceBoot = 0;
};

TWallClockAlarm::TWallClockAlarm(QObject* AParent)
    : QObject(AParent)
    , FImpl(std::make_unique<TImpl>())
{
    FImpl->Timer.setSingleShot(true);
    FImpl->Timer.setTimerType(Qt::PreciseTimer);
    connect(&FImpl->Timer, &QTimer::timeout, this, [this] {
        FArmed = false;
        FImpl->Look.stop();
        emit Due();
    });
    FImpl->Look.setInterval(kLookMsecs);
    connect(&FImpl->Look, &QTimer::timeout, this, [this] {
        const qint64 read = LocalWallMsecs() - FImpl->ArmedWall;
        const qint64 passed = SystemMsecsSinceBoot() - FImpl->ArmedSinceBoot;
        if (std::llabs(read - passed) <= kClockSetMsecs)
            return;
        Disarm();
        emit ClockSet();
    });
}

TWallClockAlarm::~TWallClockAlarm() = default;

void TWallClockAlarm::ArmIn(qint64 AMsecs)
{
    const qint64 msecs = std::clamp<qint64>(AMsecs, 0, 24LL * 3600 * 1000);
    FImpl->ArmedWall = LocalWallMsecs();
    FImpl->ArmedSinceBoot = SystemMsecsSinceBoot();
    FImpl->Timer.start(static_cast<int>(msecs));
    if (msecs > kLookMsecs)
        FImpl->Look.start();
    else
        FImpl->Look.stop();
    FArmed = true;
}

void TWallClockAlarm::Disarm()
{
    FArmed = false;
    FImpl->Timer.stop();
    FImpl->Look.stop();
}
