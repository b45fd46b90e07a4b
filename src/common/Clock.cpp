#include "common/Clock.h"

#include "common/BootClock.h"

#include <QByteArray>
#include <QDateTime>

#include <ctime>

#include <mutex>

namespace {

std::function<TDateTime()>& NowFunction()
{
    static std::function<TDateTime()> f;
    return f;
}

std::function<qint64()>& SinceBootFunction()
{
    static std::function<qint64()> f;
    return f;
}

// The zone's offset from UTC for the UTC minute last asked about. Asking the system for the local
// time reads the zone file's date every time, and the program asks several times a second all day;
// the offset only changes (summer time, another zone chosen) at a full minute.
struct TOffsetCache {
    std::mutex Mutex;
    qint64 Minute = -1;
    bool Valid = false;
    int OffsetSeconds = 0;
};

TOffsetCache& OffsetCache()
{
    static TOffsetCache cache;
    return cache;
}

} // namespace

namespace Clock {

TDateTime LocalAt(qint64 AUtcMsecs)
{
    const qint64 minute = AUtcMsecs >= 0 ? AUtcMsecs / 60000 : (AUtcMsecs - 59999) / 60000;
    int offset;
    {
        TOffsetCache& cache = OffsetCache();
        const std::lock_guard lock(cache.Mutex);
        if (!cache.Valid || cache.Minute != minute) {
            cache.OffsetSeconds = QDateTime::fromMSecsSinceEpoch(minute * 60000, Qt::LocalTime).offsetFromUtc();
            cache.Minute = minute;
            cache.Valid = true;
        }
        offset = cache.OffsetSeconds;
    }
    return FromQDateTime(QDateTime::fromMSecsSinceEpoch(AUtcMsecs + qint64(offset) * 1000, Qt::UTC));
}

void ZoneChanged()
{
    // The C library reads the zone file again only when TZ reads differently from last time; with
    // TZ unset it looks at /etc/localtime by itself. Qt's local time follows the C library's.
    const QByteArray tz = qgetenv("TZ");
    if (!tz.isEmpty()) {
        qputenv("TZ", "UTC0");
        tzset();
        qputenv("TZ", tz);
    }
    tzset();
    TOffsetCache& cache = OffsetCache();
    const std::lock_guard lock(cache.Mutex);
    cache.Valid = false;
}

TDateTime Now()
{
    if (const auto& f = NowFunction())
        return f();
    return LocalAt(QDateTime::currentMSecsSinceEpoch());
}

void SetNowFunction(std::function<TDateTime()> ANow)
{
    NowFunction() = std::move(ANow);
}

qint64 MsecsSinceBoot()
{
    if (const auto& f = SinceBootFunction())
        return f();
    return SystemMsecsSinceBoot();
}

void SetSinceBootFunction(std::function<qint64()> ASinceBoot)
{
    SinceBootFunction() = std::move(ASinceBoot);
}

} // namespace Clock
