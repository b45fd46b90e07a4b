#pragma once

#include "TestEnvironment.h"
#include "common/DateTime.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace ScheduleTestSupport {

// "2026-03-10 07:30:45" as a local date-time.
TDateTime At(const char* AText);

// Replaces the clock by a value the test sets, and the clock nobody sets (Clock::MsecsSinceBoot)
// beside it.
class TManualClock {
public:
    explicit TManualClock(TDateTime AStart);
    ~TManualClock();
    // Real time passes as far as the wall clock moves, either way: a test that sets the clock takes
    // it for real time unless it says otherwise with Jump.
    void Set(TDateTime AValue);
    void Set(const char* AText) { Set(At(AText)); }
    // Someone sets the wall clock: no real time passes.
    void Jump(TDateTime AValue) { FNow = AValue; }
    void Jump(const char* AText) { Jump(At(AText)); }
    // Real time passes, the wall clock with it.
    void Advance(qint64 AMsecs);
    TDateTime Now() const { return FNow; }
    qint64 SinceBoot() const { return FSinceBoot; }

private:
    TDateTime FNow;
    qint64 FSinceBoot = 1000;
};

QByteArray ReadFileBytes(const QString& APath);
bool WriteFileBytes(const QString& APath, const QByteArray& ABytes);

// Points the program-wide folders into the test's temporary folder, with an empty sounds
// folder and no settings file, the standard sound empty and the volume 50.
class TScheduleFolders : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString SoundPath(const QString& AName) const;
    // An empty file in the sounds folder: enough for the catalogue.
    void TouchSound(const QString& AName) const;
};

// The program in another language for the lifetime of the object.
using TestEnvironment::TUiLanguage;

} // namespace ScheduleTestSupport
