// The real program with entries on chosen weekdays, its clock moved by libfaketime across the
// midnight from a Sunday to a Monday.
#include "ProgramTestSupport.h"

#include "TestEnvironment.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

// The next Sunday of the real clock's future, at ATime.
QDateTime NextSundayAt(QTime ATime)
{
    QDate day = QDate::currentDate().addDays(1);
    while (day.dayOfWeek() != Qt::Sunday)
        day = day.addDays(1);
    return QDateTime(day, ATime);
}

// Entries Monday to Friday at 23:59 (Piepton, 0.4 s) and at 00:00 (Kuckucksuhr, 2.1 s), and one for
// Sunday alone at 00:00 (Gong, 4 s). On Sunday at 23:59 nothing sounds; at midnight Monday begins and
// only Kuckucksuhr sounds. The wave writer writes a stretch of output as long as what sounds together
// (after a pause it writes over what it wrote, from the start), so the file's size tells what sounded:
// 44100 frames of 8 bytes a second. The output opened ahead at the start may write a little silence
// before it pauses, so on Sunday the file is searched for sound rather than measured.
TEST(WeekdayProgramTest, AWorkdayEntrySoundsOnMondayAndNotOnSundayAcrossMidnight)
{
    const QString wave = TestEnvironment::TempRoot() + "/out.wav";
    ASSERT_TRUE(WriteSettings("[Settings]\r\nPlayerVolume=100\r\nStandardSoundModus=0\r\n[Zeitplan]\r\n"
                              "Item1=1 | 00:00 | Gong.wav\r\nItem2=1 | 00:00 | Kuckucksuhr.wav\r\n"
                              "Item3=1 | 23:59 | Piepton.wav\r\n"
                              "[Zeitplan-Zusatz]\r\nEintrag1=00:00 | Gong.wav | So |\r\n"
                              "Eintrag2=00:00 | Kuckucksuhr.wav | Mo,Di,Mi,Do,Fr | Arbeitsbeginn\r\n"
                              "Eintrag3=23:59 | Piepton.wav | Mo,Di,Mi,Do,Fr |\r\n"));
    const auto written = [&wave](double ASeconds) { return QFileInfo(wave).size() >= qint64(ASeconds * 44100 * 8); };

    const QDateTime sunday2359 = NextSundayAt(QTime(23, 59));
    const QDateTime monday0000 = sunday2359.addSecs(60);
    ASSERT_EQ(monday0000.date().dayOfWeek(), Qt::Monday);

    FakeClock clock;
    ASSERT_TRUE(clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    // The program starts on Sunday evening, far from every entry.
    ASSERT_TRUE(clock.SetBefore(sunday2359, 20 * 60));
    QProcessEnvironment environment;
    ASSERT_TRUE(UseWaveOutput(wave, environment));
    TickoraRun run({}, clock.Environment(environment));
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();

    // Sunday, 23:59: the workday entry stays silent. No condition tells that nothing comes: five
    // ticks of the program's clock within the minute.
    ASSERT_TRUE(clock.SetBefore(sunday2359, 1));
    const auto sounded = [&wave] {
        TWaveSound sound;
        return ReadWave(wave, sound) && !FindBursts(sound, 0.05f, 0.05).empty();
    };
    EXPECT_FALSE(WaitUntil(sounded, 6000)) << "the workday entry sounded on Sunday: " << QFileInfo(wave).size();

    // Three seconds before midnight: Monday begins while the program runs.
    ASSERT_TRUE(clock.SetBefore(monday0000, 3));
    ASSERT_TRUE(WaitUntil([&] { return written(1.8); }, 30000))
        << "the workday entry did not sound on Monday: " << QFileInfo(wave).size();
    // The Sunday entry at the same minute does not sound on Monday; with it the stretch would be 4 s.
    EXPECT_FALSE(WaitUntil([&] { return written(3.0); }, 5000)) << "the Sunday entry sounded on Monday";

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    // The days and the text went through the program's load and save unchanged.
    const QByteArray saved = ReadFile(SettingsPath());
    EXPECT_TRUE(saved.contains("Eintrag2=00:00 | Kuckucksuhr.wav | Mo,Di,Mi,Do,Fr | Arbeitsbeginn\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Eintrag1=00:00 | Gong.wav | So | \r\n")) << saved.toStdString();
}

} // namespace
