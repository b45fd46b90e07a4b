#include "common/Clock.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>
#include <ctime>

TEST(Clock, ReplacedClockIsReadAndEmptyFunctionRestoresSystemClock)
{
    const TDateTime fixed = EncodeDateTime(2026, 12, 16, 7, 55, 30);
    Clock::SetNowFunction([fixed] { return fixed; });
    EXPECT_DOUBLE_EQ(Clock::Now(), fixed);

    Clock::SetNowFunction({});
    const TDateTime system = FromQDateTime(QDateTime::currentDateTime());
    EXPECT_LT(std::fabs(Clock::Now() - system), OneMinute);
}

namespace {

// Sets the process's time zone for one test and restores it afterwards.
class TZone {
public:
    explicit TZone(const char* AZone)
        : FHad(qEnvironmentVariableIsSet("TZ"))
        , FOld(qgetenv("TZ"))
    {
        qputenv("TZ", AZone);
        tzset();
    }
    ~TZone()
    {
        if (FHad)
            qputenv("TZ", FOld);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool FHad;
    QByteArray FOld;
};

} // namespace

TEST(Clock, LocalTimeMatchesTheSystemsAcrossOffsetChanges)
{
    // Zones with summer time, a half-hour change and an offset of 5:45; around their changes.
    const struct {
        const char* Zone;
        QDateTime ChangeUtc;
    } cases[] = {
        {"Europe/Berlin", QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC)},
        {"Europe/Berlin", QDateTime(QDate(2026, 10, 25), QTime(1, 0), Qt::UTC)},
        {"Australia/Lord_Howe", QDateTime(QDate(2026, 4, 4), QTime(15, 0), Qt::UTC)},
        {"Asia/Kathmandu", QDateTime(QDate(2026, 12, 16), QTime(18, 14, 59), Qt::UTC)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Zone);
        const TZone zone(c.Zone);
        const qint64 change = c.ChangeUtc.toMSecsSinceEpoch();
        // Forwards and backwards through the change, so that the remembered offset is reused and
        // replaced in both directions.
        for (const int direction : {1, -1}) {
            for (qint64 step = -12; step <= 12; ++step) {
                const qint64 at = change + direction * step * 15000 + 999;
                const TDateTime expected = FromQDateTime(QDateTime::fromMSecsSinceEpoch(at, Qt::LocalTime));
                EXPECT_DOUBLE_EQ(Clock::LocalAt(at), expected)
                    << QDateTime::fromMSecsSinceEpoch(at, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
            }
        }
    }
}
