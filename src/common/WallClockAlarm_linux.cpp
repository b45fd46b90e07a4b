/*
 * Arms a timerfd on CLOCK_REALTIME at an absolute expiry with TFD_TIMER_CANCEL_ON_SET, and a
 * socket notifier turns its readiness into Due, or into ClockSet when the read fails with
 * ECANCELED because the clock was set. When no timerfd can be created, a single-shot precise
 * QTimer stands in and only ever reports Due. FArmed is cleared before either signal is emitted,
 * so a handler may arm again at once.
 */
#include "common/WallClockAlarm.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

struct TWallClockAlarm::TImpl {
    int Fd = -1;
    std::unique_ptr<QSocketNotifier> Notifier;
    // Where no timerfd can be had: a plain timer, blind to a set clock.
    std::unique_ptr<QTimer> Fallback;
};

TWallClockAlarm::TWallClockAlarm(QObject* AParent)
    : QObject(AParent)
    , FImpl(std::make_unique<TImpl>())
{
    FImpl->Fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (FImpl->Fd < 0) {
        FImpl->Fallback = std::make_unique<QTimer>();
        FImpl->Fallback->setSingleShot(true);
        FImpl->Fallback->setTimerType(Qt::PreciseTimer);
        connect(FImpl->Fallback.get(), &QTimer::timeout, this, [this] {
            FArmed = false;
            emit Due();
        });
        return;
    }
    FImpl->Notifier = std::make_unique<QSocketNotifier>(FImpl->Fd, QSocketNotifier::Read);
    connect(FImpl->Notifier.get(), &QSocketNotifier::activated, this, [this] {
        std::uint64_t expirations = 0;
        // A successful read returns the expiration count; EAGAIN means there was nothing to read,
        // and the alarm stays armed.
        const ssize_t got = read(FImpl->Fd, &expirations, sizeof expirations);
        if (got < 0 && errno == EAGAIN)
            return;
        FArmed = false;
        if (got < 0 && errno == ECANCELED)
            emit ClockSet();
        else
            emit Due();
    });
}

TWallClockAlarm::~TWallClockAlarm()
{
    // The notifier goes first, so it never watches a descriptor that is already closed.
    FImpl->Notifier.reset();
    if (FImpl->Fd >= 0)
        close(FImpl->Fd);
}

void TWallClockAlarm::ArmIn(qint64 AMsecs)
{
    if (FImpl->Fallback) {
        FImpl->Fallback->start(static_cast<int>(std::max<qint64>(0, AMsecs)));
        FArmed = true;
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // An expiry of zero would disarm: at once is a nanosecond from now.
    const qint64 msecs = std::max<qint64>(0, AMsecs);
    itimerspec value{};
    value.it_value.tv_sec = now.tv_sec + static_cast<time_t>(msecs / 1000);
    // For example, with now at 5.999999999 s and AMsecs 1, the nanoseconds come to 1001000000 and
    // carry into 6 s and 1000000 ns.
    value.it_value.tv_nsec = now.tv_nsec + static_cast<long>(msecs % 1000) * 1000000L + 1;
    if (value.it_value.tv_nsec >= 1000000000L) {
        value.it_value.tv_sec += 1;
        value.it_value.tv_nsec -= 1000000000L;
    }
    // FArmed is true only when the kernel accepted the expiry.
    FArmed = timerfd_settime(FImpl->Fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &value, nullptr) == 0;
    // A zero-delay single shot delivers ClockSet from the event loop, after ArmIn has returned.
    if (!FArmed && errno == ECANCELED) {
        // The clock was set between reading it and arming: said as such.
        QTimer::singleShot(0, this, [this] { emit ClockSet(); });
    }
}

void TWallClockAlarm::Disarm()
{
    FArmed = false;
    if (FImpl->Fallback) {
        FImpl->Fallback->stop();
        return;
    }
    const itimerspec off{};
    // An all-zero it_value stops the timerfd, so nothing becomes readable after Disarm.
    timerfd_settime(FImpl->Fd, 0, &off, nullptr);
}
