#pragma once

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

// Replaces the clock by a value the test sets.
class TManualClock {
public:
    explicit TManualClock(TDateTime AStart);
    ~TManualClock();
    void Set(TDateTime AValue) { FNow = AValue; }
    void Set(const char* AText) { FNow = At(AText); }
    TDateTime Now() const { return FNow; }

private:
    TDateTime FNow;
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

} // namespace ScheduleTestSupport
