// The real program with entries that sound once, on a date: across midnight and across both
// daylight-saving changes in Berlin, its wall clock moved by libfaketime and its monotonic clock
// real. Each sound is followed by the entry's text, so the speech server counts the soundings; the
// wave output shows the sound itself.
#include "ProgramTestSupport.h"

#include "TestEnvironment.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

QByteArray OneOffSettings(const QDate& ADate, const char* AHHMM, const char* AText)
{
    static const char* const days[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    const QByteArray date = ADate.toString("dd.MM.yyyy").toLatin1();
    return QByteArray("Item1=1 | ") + AHHMM + " | Piepton.wav\r\n[Zeitplan-Zusatz]\r\nEintrag1=" + AHHMM
           + " | Piepton.wav | " + days[ADate.dayOfWeek() - 1] + ",Einmalig " + date + " | " + AText + "\r\n";
}

// The last Sunday of AMonth in the first year from the real clock's next year on.
QDate LastSundayNextYear(int AMonth)
{
    QDate day = QDate(QDate::currentDate().year() + 1, AMonth, 1).addMonths(1).addDays(-1);
    while (day.dayOfWeek() != Qt::Sunday)
        day = day.addDays(-1);
    return day;
}

QDateTime Utc(const QDate& ADate, int AHour, int AMinute)
{
    return QDateTime(ADate, QTime(AHour, AMinute), QTimeZone::utc());
}

} // namespace

// Midnight, the day after tomorrow: it sounds once, is saved as done and inactive at once, and
// neither the clock set back into its minute nor a restart brings it again.
TEST(OneOffProgramTest, SoundsOnceAcrossMidnightAndNeverAgainAfterTheClockGoesBackOrARestart)
{
    TSpeechAndClock speech("oneoff");
    const QDate date = QDate::currentDate().addDays(2);
    const QDateTime midnight(date, QTime(0, 0));
    ASSERT_TRUE(WriteSettings("[Settings]\r\nPlayerVolume=100\r\nStandardSoundModus=0\r\n[Zeitplan]\r\n"
                              + OneOffSettings(date, "00:00", "Mitternacht")));
    const auto said = [&] { return speech.Server.Said("Mitternacht"); };
    const QString wave = TestEnvironment::TempRoot() + "/oneoff.wav";
    QProcessEnvironment environment = speech.Environment();
    ASSERT_TRUE(UseWaveOutput(wave, environment));

    ASSERT_TRUE(speech.Clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    ASSERT_TRUE(speech.Clock.SetBefore(midnight, 20 * 60));
    {
        TickoraRun run({}, environment);
        ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
        ASSERT_TRUE(speech.Clock.SetBefore(midnight, 3));
        std::vector<TBurst> bursts;
        EXPECT_TRUE(WaitForBeeps(wave, bursts, 30000)) << DescribeBursts(bursts).toStdString();
        ASSERT_TRUE(speech.Server.WaitUntil([&] { return said() > 0; }, 30000)) << "the entry did not sound";
        ASSERT_TRUE(WaitUntil([&] { return ReadFile(SettingsPath()).contains(",Erledigt | Mitternacht"); }, 10000))
            << "not saved as done at once: " << ReadFile(SettingsPath()).toStdString();
        EXPECT_TRUE(ReadFile(SettingsPath()).contains("Item1=0 | 00:00 | Piepton.wav")) << "saved inactive";

        // The clock set back into the minute before: six ticks of the program's clock, silent.
        ASSERT_TRUE(speech.Clock.SetBefore(midnight, 3));
        EXPECT_FALSE(speech.Server.WaitUntil([&] { return said() > 1; }, 8000)) << "sounded again";
        ASSERT_TRUE(SendClose());
        ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    }
    ASSERT_TRUE(speech.Clock.SetBefore(midnight, 5));
    TickoraRun again({}, environment);
    ASSERT_TRUE(again.WaitReady()) << again.Output().toStdString();
    EXPECT_FALSE(speech.Server.WaitUntil([&] { return said() > 1; }, 10000)) << "sounded again after the restart";
    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(again.WaitFinished()) << again.Output().toStdString();
    EXPECT_EQ(said(), 1u);
}

// In Berlin: at 02:30 on the autumn change, which comes twice, it sounds once; at 02:30 on the
// spring change, which never comes, it sounds as the clock jumps to 03:00.
TEST(OneOffProgramTest, AcrossTheDaylightSavingChangesInBerlinItSoundsOnce)
{
    struct TChange {
        QDate Date;
        std::vector<QDateTime> Moments; // UTC: when the clock shows 02:30 or leaves the gap
        const char* Text;
    };
    const QDate autumn = LastSundayNextYear(10);
    const QDate spring = LastSundayNextYear(3);
    const TChange changes[] = {
        {autumn, {Utc(autumn, 0, 30), Utc(autumn, 1, 30)}, "Herbst"},
        {spring, {Utc(spring, 1, 0)}, "Fruehling"},
    };
    for (const TChange& change : changes) {
        TSpeechAndClock speech(std::string("dst") + change.Text);
        ASSERT_TRUE(WriteSettings("[Settings]\r\nStandardSoundModus=0\r\n[Zeitplan]\r\n"
                                  + OneOffSettings(change.Date, "02:30", change.Text)));
        const auto said = [&] { return speech.Server.Said(change.Text); };
        QProcessEnvironment environment = speech.Environment();
        environment.insert("TZ", "Europe/Berlin");
        ASSERT_TRUE(speech.Clock.Ready()) << "libfaketime is missing (Debian package faketime)";
        ASSERT_TRUE(speech.Clock.SetBefore(change.Moments[0], 20 * 60));
        TickoraRun run({}, environment);
        ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
        for (const QDateTime& moment : change.Moments) {
            ASSERT_TRUE(speech.Clock.SetBefore(moment, 3));
            speech.Server.WaitUntil([&] { return said() > 1; }, 12000);
            EXPECT_EQ(said(), 1u) << change.Text << " at " << moment.toString(Qt::ISODate).toStdString();
        }
        ASSERT_TRUE(SendClose());
        ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    }
}
