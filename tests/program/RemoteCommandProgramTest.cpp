// The commands for the desktop's shortcuts with the real program twice: a running instance with a
// speech server of the test's own, and a caller that hands it a command and prints the answer.
#include "ProgramTestSupport.h"

#include "TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>

#include <gtest/gtest.h>

using namespace ProgramTest;

namespace {

// "15 Uhr 30", "15 Uhr", "0 Uhr 5": as the program says a time.
QString Spoken(const QTime& ATime)
{
    return ATime.minute() == 0 ? QStringLiteral("%1 Uhr").arg(ATime.hour())
                               : QStringLiteral("%1 Uhr %2").arg(ATime.hour()).arg(ATime.minute());
}

// The instance's clock stands 10 s into a full minute, so that the minute holds through the test.
TEST(RemoteCommandProgramTest, SayTimeAndNextAnswerInTheTerminalAndTheRunningInstanceSpeaks)
{
    TSpeechAndClock speech("remote");
    ASSERT_TRUE(speech.Clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    const QDateTime minute = FullMinuteAhead(2);
    const QTime entry = minute.time().addSecs(30 * 60);
    ASSERT_TRUE(WriteSettings("[Settings]\r\nStandardSoundModus=0\r\n[Zeitplan]\r\nItem1=1 | "
                              + entry.toString("hh:mm").toLatin1() + " | Kuckucksuhr.wav\r\n[Zeitplan-Zusatz]\r\nEintrag1="
                              + entry.toString("hh:mm").toLatin1() + " | Kuckucksuhr.wav |  | Tabletten nehmen\r\n"));
    ASSERT_TRUE(speech.Clock.SetBefore(minute, -10));
    TickoraRun run({}, speech.Environment());
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();

    const TCallerResult sayTime = RunCaller({"--say-time"});
    EXPECT_EQ(sayTime.ExitCode, 0) << sayTime.Err.toStdString();
    EXPECT_EQ(sayTime.Out, "Es ist " + Spoken(minute.time()) + ".\n");
    EXPECT_TRUE(sayTime.Err.isEmpty()) << sayTime.Err.toStdString();
    const std::string time = Spoken(minute.time()).toStdString();
    EXPECT_TRUE(speech.Server.WaitUntil([&] { return speech.Server.Said(time) == 1; }, 20000))
        << "the running instance did not say the time";

    const QString day = minute.date() == minute.addSecs(30 * 60).date() ? "heute" : "morgen";
    const QString next = "Als N\u00E4chstes " + day + " um " + Spoken(entry) + ": Tabletten nehmen (t\u00E4glich).";
    const TCallerResult nextEntry = RunCaller({"--next"});
    EXPECT_EQ(nextEntry.ExitCode, 0) << nextEntry.Err.toStdString();
    EXPECT_EQ(nextEntry.Out, next + "\n");
    EXPECT_TRUE(speech.Server.WaitUntil([&] { return speech.Server.Said(next.toStdString()) == 1; }, 20000))
        << "the running instance did not say the next entry";

    // Bad input reaches nobody: the instance says nothing more.
    const TCallerResult bad = RunCaller({"--next", "morgen"});
    EXPECT_EQ(bad.ExitCode, 2);
    EXPECT_TRUE(bad.Out.isEmpty());
    EXPECT_TRUE(bad.Err.contains(QString::fromUtf8("\u00BB--next\u00AB erwartet keine weiteren Angaben"))) << bad.Err.toStdString();

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    EXPECT_EQ(speech.Server.Messages().size(), 2u);
}

// With no Tickora running, "--timer" starts one hidden and hands itself over; the timers it starts
// are the running instance's, spoken there and answered here, and kept in the settings file.
TEST(RemoteCommandProgramTest, ATimerStartsAHiddenTickoraWhenNoneRunsAndTheTimersAnswerFromIt)
{
    TSpeechAndClock speech("timer-command");
    // A Tickora left running by a failed assertion is ended with the test.
    struct TEndStarted {
        ~TEndStarted()
        {
            if (const qint64 pid = PublishedInstance())
                ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
    } endStarted;

    const TCallerResult first = RunCaller({"--timer", "10m", "Tee", "kochen"}, speech.Environment());
    EXPECT_EQ(first.ExitCode, 0) << first.Err.toStdString();
    EXPECT_TRUE(first.Out.startsWith("Tickora wurde unsichtbar gestartet.\nTee kochen gestellt auf 10 Minuten, endet um "))
        << first.Out.toStdString();
    const qint64 started = PublishedInstance();
    ASSERT_NE(started, 0) << "no Tickora runs after the timer was set";
    EXPECT_TRUE(speech.Server.WaitUntil(
        [&] {
            const auto messages = speech.Server.Messages();
            return !messages.empty() && QString::fromStdString(messages.front().Text).startsWith("Tee kochen gestellt auf 10 Minuten");
        },
        20000))
        << "the started Tickora did not say the timer";

    // Now one runs: the next timer goes to it, and starts none.
    const TCallerResult second = RunCaller({"--timer", "90s"}, speech.Environment());
    EXPECT_EQ(second.ExitCode, 0) << second.Err.toStdString();
    EXPECT_TRUE(second.Out.startsWith("Kurzzeitwecker gestellt auf 1 Minute 30 Sekunden, endet um ")) << second.Out.toStdString();
    EXPECT_EQ(PublishedInstance(), started);

    const TCallerResult timers = RunCaller({"--timers"}, speech.Environment());
    EXPECT_EQ(timers.ExitCode, 0) << timers.Err.toStdString();
    EXPECT_TRUE(timers.Out.contains(QRegularExpression("^Tee kochen: noch 9 Minuten 5\\d Sekunden|^Tee kochen: noch 10 Minuten")))
        << timers.Out.toStdString();
    EXPECT_TRUE(timers.Out.contains(". Kurzzeitwecker: noch 1 Minute ")) << timers.Out.toStdString();

    const TCallerResult done = RunCaller({"--done"}, speech.Environment());
    EXPECT_EQ(done.ExitCode, 0) << done.Err.toStdString();
    EXPECT_EQ(done.Out, "Keine Erinnerung wartet.\n");

    ASSERT_TRUE(SendClose());
    EXPECT_TRUE(WaitUntil([&] { return PublishedInstance() == 0; }, 30000)) << "the started Tickora did not end";
    const QByteArray saved = ReadFile(SettingsPath());
    EXPECT_TRUE(saved.contains("[Kurzzeitwecker]")) << saved.toStdString();
    EXPECT_TRUE(saved.contains(" | 600 |  | Tee kochen\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains(" | 90 |  | \r\n")) << saved.toStdString();
}

// Without a running Tickora the other commands say so and start none.
TEST(RemoteCommandProgramTest, WithoutARunningInstanceTheCommandsSaySoAndStartNone)
{
    for (const QString& option :
         {QStringLiteral("--say-time"), QStringLiteral("--next"), QStringLiteral("--timers"), QStringLiteral("--done")}) {
        SCOPED_TRACE(option.toStdString());
        const TCallerResult result = RunCaller({option});
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_TRUE(result.Out.isEmpty()) << result.Out.toStdString();
        EXPECT_EQ(result.Err, QString::fromUtf8("Tickora l\u00E4uft nicht; \u00BB") + option
                                  + QString::fromUtf8("\u00AB braucht das laufende Tickora. Starten Sie es zuerst, etwa "
                                                      "mit \u00BBtickora\u00AB.\n"));
    }
    EXPECT_EQ(PublishedInstance(), 0);
    EXPECT_TRUE(ReadFile(SettingsPath()).isEmpty());
}

} // namespace
