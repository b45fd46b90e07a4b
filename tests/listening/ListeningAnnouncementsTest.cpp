// What the program says itself while Orca reads its window: a timer's end, the running timers, the
// confirmation of reminders. These texts go to the speech server beside Orca, so each scenario hears
// them in the speech server's log, and Orca's words for the keys that lead there.

#include "ListeningFixture.h"
#include "OrcaScenario.h"
#include "OrcaSession.h"
#include "program/ProgramTestSupport.h"

#include "TestEnvironment.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using OrcaTest::OrcaSession;
using OrcaTest::Scenario;
using OrcaTest::TStep;

// One entry, which the window's list starts on.
const QByteArray kOneEntry = "[MainForm]\r\nWidth=1000\r\nHeight=700\r\n[Zeitplan]\r\nItem1=1 | 07:00 | Gong.wav\r\n";
// The same with Piepton as the standard sound, loud: a test sees in the program's wave output when
// that sound has played whole.
const QByteArray kOneEntryPiepton = "[Settings]\r\nStandardSoundFilename=Piepton.wav\r\nPlayerVolume=100\r\n" + kOneEntry;
const QStringList kWindowAnnounced = {"Tickora V1.01 Rahmen", "Tabelle mit 1 Zeile"};

// A running timer as the settings file keeps it: its end on the wall clock, its duration, its name.
QByteArray TimerLine(int ANumber, const QDateTime& AEnd, const QByteArray& AName)
{
    return "Wecker" + QByteArray::number(ANumber) + "="
        + AEnd.toOffsetFromUtc(AEnd.offsetFromUtc()).toString(Qt::ISODateWithMs).toLatin1() + " | 600 |  | " + AName
        + "\r\n";
}

class ListeningToAnnouncements : public OrcaTest::ListeningFixture {
protected:
    ListeningToAnnouncements()
        : ListeningFixture(true)
    {
    }

    void Start(const QByteArray& ASettings, const QProcessEnvironment& AEnvironment = {})
    {
        ListeningFixture::Start(ASettings, kWindowAnnounced, AEnvironment);
    }

    // The program's sound goes into a wave file instead of OpenAL's silent output.
    QProcessEnvironment WaveOutput()
    {
        QProcessEnvironment environment;
        EXPECT_TRUE(ProgramTest::UseWaveOutput(FWave, environment));
        return environment;
    }

    // Waits until the wave output holds Piepton whole: a text that waits for that sound is due then.
    void WaitForPiepton()
    {
        std::vector<ProgramTest::TBurst> bursts;
        EXPECT_TRUE(ProgramTest::WaitForBeeps(FWave, bursts)) << ProgramTest::DescribeBursts(bursts).toStdString();
    }


    // The speech server's texts from AFrom on, for failure messages.
    std::string ServerSaid(qsizetype AFrom = 0) const
    {
        return FSession.ServerHeard().mid(AFrom).join(" | ").toStdString();
    }

    // How often the speech server was given AText from AFrom on.
    qsizetype ServerCount(const QString& AText, qsizetype AFrom = 0) const
    {
        return FSession.ServerHeardText(AFrom).count(AText);
    }

    // Presses AKeys and waits until the speech server is given a text matching APattern after them.
    QString AskAndWait(const QString& AKeys, const QString& APattern)
    {
        const qsizetype before = FSession.ServerHeard().size();
        Hear({{AKeys, {}}});
        return FSession.WaitForServer(before, QRegularExpression(APattern));
    }

    const QString FWave = TestEnvironment::TempRoot() + "/sound.wav";
};

// A timer of two seconds, named "Tee", set in the dialog by keyboard: its start is confirmed, and at
// its end, after its sound, its name is said once.
TEST_F(ListeningToAnnouncements, ATimerSetInTheDialogIsHeardWhenItEnds)
{
    Start(kOneEntryPiepton, WaveOutput());
    const qsizetype before = FSession.ServerHeard().size();
    Hear({
        {"ctrl+k", {"Kurzzeitwecker Dialog", "Dauer Panel", "Stunden 00 Einstellknopf", "00:05:00"}},
        {"0 0", {"Minuten 05 Einstellknopf", "00:05:00"}},
        {"0 0", {"Sekunden 00 Einstellknopf", "00:00:00"}},
        {"0 2", {"02"}},
        {"Tab", {"Name Text"}},
        {"T e e", {}},
        {"Return", {}},
    });
    const QString set = FSession.WaitForServer(before, QRegularExpression("Tee gestellt auf 2 Sekunden, endet um [0-9:]+"));
    EXPECT_FALSE(set.isEmpty()) << "the speech server was given: " << ServerSaid(before);
    WaitForPiepton();
    const QString ended = FSession.WaitForServer(before, QRegularExpression("Tee ist abgelaufen"));
    EXPECT_FALSE(ended.isEmpty()) << "the speech server was given: " << ServerSaid(before);
    // Asked once its sound has played, when all it says at its end has been said. No window manager
    // gives the main window the keyboard back when the dialog closes.
    ASSERT_TRUE(FSession.FocusWindow("Tickora V1.01")) << FSession.Problem().toStdString();
    EXPECT_FALSE(AskAndWait("ctrl+shift+k", "Kein Kurzzeitwecker läuft").isEmpty()) << ServerSaid(before);
    EXPECT_EQ(ServerCount("Tee ist abgelaufen", before), 1) << "the speech server was given: " << ServerSaid(before);
    EXPECT_LT(FSession.ServerHeardText(before).indexOf(set), FSession.ServerHeardText(before).indexOf(ended)) << ServerSaid(before);
}

TEST_F(ListeningToAnnouncements, TheKeyForTheTimersSaysEachByNameWithTheTimeLeft)
{
    const QDateTime now = QDateTime::currentDateTime();
    Start(kOneEntry + "[Kurzzeitwecker]\r\n" + TimerLine(1, now.addSecs(10 * 60), "Tee")
          + TimerLine(2, now.addSecs(20 * 60), "Ei"));
    // Each with the time left, rounded up to the second; the start may have taken a few of them.
    const QString said = AskAndWait("ctrl+shift+k", "Tee: noch (10 Minuten|9 Minuten \\d+ Sekunden?)\\. "
                                                    "Ei: noch (20 Minuten|19 Minuten \\d+ Sekunden?)\\b");
    EXPECT_FALSE(said.isEmpty()) << "the speech server was given: " << ServerSaid();
}

// A reminder that repeats until confirmed has sounded at its minute (the program's wall clock moved
// there): Ctrl+E ends it and says which, once; pressed again, it says that none waits.
TEST_F(ListeningToAnnouncements, ConfirmingAReminderSaysWhichItEndedAndThenThatNoneWaits)
{
    ProgramTest::FakeClock clock;
    ASSERT_TRUE(clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    const QDateTime due = ProgramTest::FullMinuteAhead(3);
    const QByteArray time = due.toString("hh:mm").toLatin1();
    Start("[MainForm]\r\nWidth=1000\r\nHeight=700\r\n[Zeitplan]\r\nItem1=1 | " + time + " | Piepton.wav\r\n"
              "[Zeitplan-Zusatz]\r\nEintrag1=" + time + " | Piepton.wav | Wiederholen 1 Min 10 Mal | Tabletten\r\n",
          clock.Environment());
    const qsizetype before = FSession.ServerHeard().size();
    ASSERT_TRUE(clock.SetBefore(due, 2));
    ASSERT_FALSE(FSession.WaitForServer(before, QRegularExpression("Tabletten")).isEmpty())
        << "the reminder did not sound; the speech server was given: " << ServerSaid(before);

    const QString confirmed = "Erinnerung erledigt: " + due.toString("hh:mm") + " Tabletten";
    EXPECT_EQ(AskAndWait("ctrl+e", confirmed), confirmed) << ServerSaid(before);
    EXPECT_FALSE(AskAndWait("ctrl+e", "Keine Erinnerung wartet").isEmpty()) << ServerSaid(before);
    EXPECT_EQ(ServerCount("Erinnerung erledigt", before), 1) << ServerSaid(before);
}

TEST_F(ListeningToAnnouncements, ATimerThatEndedWhileClosedIsToldOnceWithItsEndAtTheStart)
{
    QDateTime end = QDateTime::currentDateTime().addSecs(-5 * 60);
    end.setTime(QTime(end.time().hour(), end.time().minute(), 30));
    Start(kOneEntryPiepton + "[Kurzzeitwecker]\r\n" + TimerLine(1, end, "Tee"), WaveOutput());
    const QString told = "Tee ist um " + end.toString("hh:mm") + " abgelaufen";
    WaitForPiepton();
    EXPECT_EQ(FSession.WaitForServer(0, QRegularExpression(told)), told) << "the speech server was given: " << ServerSaid();
    // Asked once its sound has played, no timer runs, and it was told once.
    EXPECT_FALSE(AskAndWait("ctrl+shift+k", "Kein Kurzzeitwecker läuft").isEmpty()) << ServerSaid();
    EXPECT_EQ(ServerCount(told), 1) << "the speech server was given: " << ServerSaid();
}

} // namespace
