/*
 * Helpers shared by the schedule tests. At turns "yyyy-MM-dd hh:mm:ss" text into a TDateTime.
 * TManualClock swaps Clock's now and since-boot sources for fields a test moves by hand. The file
 * helpers read or write whole files. TScheduleFolders points SoundsFolder into the temp root and
 * creates it and AppDataFolder.
 */
#include "ScheduleTestSupport.h"

#include "TestEnvironment.h"
#include "common/Clock.h"
#include "schedule/ProgramValues.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cmath>

namespace ScheduleTestSupport {

TDateTime At(const char* AText)
{
    const QDateTime value = QDateTime::fromString(QString::fromLatin1(AText), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Invalid text records a failure but still returns whatever the invalid QDateTime encodes.
    EXPECT_TRUE(value.isValid()) << AText;
    const QDate d = value.date();
    const QTime t = value.time();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

TManualClock::TManualClock(TDateTime AStart)
    : FNow(AStart)
{
    // Both lambdas capture this, so the clock must outlive every use; the destructor clears both
    // sources.
    Clock::SetNowFunction([this] { return FNow; });
    Clock::SetSinceBootFunction([this] { return FSinceBoot; });
}

TManualClock::~TManualClock()
{
    Clock::SetNowFunction({});
    Clock::SetSinceBootFunction({});
}

void TManualClock::Set(TDateTime AValue)
{
    // Since-boot grows by the distance moved even when the clock is set back: moving 40 s either
    // way adds 40000 ms.
    FSinceBoot += std::llround(std::abs(AValue - FNow) * 86400000.0);
    FNow = AValue;
}

void TManualClock::Advance(qint64 AMsecs)
{
    FSinceBoot += AMsecs;
    // Now counts in days, so milliseconds are divided by 86400000.
    FNow += AMsecs / 86400000.0;
}

QByteArray ReadFileBytes(const QString& APath)
{
    QFile file(APath);
    // An unreadable file answers an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool WriteFileBytes(const QString& APath, const QByteArray& ABytes)
{
    QFile file(APath);
    // Fails if the file cannot be opened or fewer bytes are written than given.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(ABytes) == ABytes.size();
}

void TScheduleFolders::SetUp()
{
    InitProgramValues();
    const QString root = TestEnvironment::TempRoot();
    SoundsFolder = root + QStringLiteral("/sounds/");
    QDir().mkpath(SoundsFolder);
    QDir().mkpath(AppDataFolder);
}

void TScheduleFolders::TearDown()
{
}

QString TScheduleFolders::SoundPath(const QString& AName) const
{
    return SoundsFolder + AName;
}

void TScheduleFolders::TouchSound(const QString& AName) const
{
    ASSERT_TRUE(WriteFileBytes(SoundPath(AName), QByteArray()));
}

} // namespace ScheduleTestSupport
