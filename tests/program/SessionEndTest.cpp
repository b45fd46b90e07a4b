// The end of the session as the real program meets it on an X desktop: the session manager's
// checkpoints and its question whether the session may end leave the program running; its end, the
// end signals and logind's shutdown notice save; closes from outside take over the user's open
// close question.
#include "DesktopSession.h"
#include "PrivateBus.h"
#include "ProgramTestSupport.h"
#include "TestSessionManager.h"

#include "TestEnvironment.h"

#include "schedule/IniFile.h"

#include <QFile>
#include <QFileInfo>

#include <X11/SM/SM.h>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

using namespace ProgramTest;

namespace {

const QString kCaption = QStringLiteral("Tickora V1.01");
constexpr int kTimeoutMs = 30000;

const QByteArray kSettings = "[Settings]\r\nPlayerVolume=70\r\nStandardSoundFilename=Gong.wav\r\n"
                             "StandardSoundModus=0\r\n[Zeitplan]\r\nItem1=1 | 07:30 | Glocke.wav\r\n";

// The settings the program wrote: kSettings's values, in the program's own writing.
bool SavedSettingsKept()
{
    if (!QFileInfo(SettingsPath()).isFile())
        return false;
    TMemIniFile ini;
    return ini.LoadFromFile(SettingsPath()) && ini.ReadInteger("Settings", "PlayerVolume", 0) == 70
        && ini.ReadString("Settings", "StandardSoundFilename", "") == "Gong.wav"
        && ini.ReadString("Zeitplan", "Item1", "").simplified() == "1 | 07:30 | Glocke.wav";
}

// A desktop of its own with a session manager, and the program started on it.
struct TSessionRun {
    DesktopSession Desktop{false};
    TestSessionManager Manager;

    QProcessEnvironment Environment(const QProcessEnvironment& AExtra = {}) const
    {
        QProcessEnvironment environment = Merged(Desktop.Environment(), AExtra);
        environment.insert("SESSION_MANAGER", Manager.Address());
        return environment;
    }
};

// A log-off as the session manager goes about it: the question to every program first (each may
// ask its user or object), then, when nobody objected, the end.
void AskWhetherTheSessionMayEnd(TestSessionManager& AManager)
{
    AManager.SaveYourself(SmSaveGlobal, true, SmInteractStyleAny);
    ASSERT_TRUE(AManager.WaitForSaveYourselfDone(kTimeoutMs)) << AManager.Events().join(", ").toStdString();
}

TEST(SessionEndTest, CheckpointsAndACalledOffLogOffLeaveTheProgramRunningPlayingAndSaving)
{
    TSessionRun session;
    ASSERT_TRUE(session.Desktop.Ready()) << session.Desktop.Problem().toStdString();
    ASSERT_TRUE(session.Manager.Ready()) << session.Manager.Problem().toStdString();

    const QString wave = TestEnvironment::TempRoot() + "/out.wav";
    // An entry that cannot come due before the clock is moved to it, at the end.
    const QDateTime due = FullMinuteAhead(3);
    ASSERT_TRUE(WriteSettings("[Settings]\nPlayerVolume=100\nStandardSoundModus=0\n[Zeitplan]\nItem1=1 | "
                              + due.toString("hh:mm").toLatin1() + " | Piepton.wav\n"));
    FakeClock clock;
    ASSERT_TRUE(clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    QProcessEnvironment audio;
    ASSERT_TRUE(UseWaveOutput(wave, audio));

    TickoraRun run({}, clock.Environment(session.Environment(audio)));
    ASSERT_TRUE(session.Manager.WaitForClient(kTimeoutMs)) << run.Output().toStdString();
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    // Whatever is saved from here on shows as a new file.
    ASSERT_TRUE(QFile::remove(SettingsPath()));

    // Checkpoints: the program's own state (a save request), and everybody's data (both).
    for (const int saveType : {SmSaveLocal, SmSaveBoth}) {
        SCOPED_TRACE(saveType);
        session.Manager.SaveYourself(saveType, false, SmInteractStyleAny);
        ASSERT_TRUE(session.Manager.WaitForSaveYourselfDone(kTimeoutMs));
        session.Manager.SaveComplete();
    }
    // A log-off, asked and then called off (another program objected).
    AskWhetherTheSessionMayEnd(session.Manager);
    session.Manager.ShutdownCancelled();

    // Answered at once each time: no question to the user, no objection, no failure.
    EXPECT_EQ(session.Manager.Events(),
              QStringList({"register", "save-yourself-done", "save-yourself-done", "save-yourself-done"}));
    // The program's autostart entry starts it with the next session; the session manager need not.
    EXPECT_EQ(session.Manager.Properties().value(SmRestartStyleHint), QString::number(SmRestartNever));
    EXPECT_TRUE(run.Running());
    EXPECT_FALSE(QFileInfo::exists(SettingsPath())) << "nothing saved";

    // It still plays: Piepton's two beeps when the entry's minute comes.
    ASSERT_TRUE(clock.SetBefore(due, 3));
    std::vector<TBurst> beeps;
    EXPECT_TRUE(WaitForBeeps(wave, beeps)) << "the entry was not heard: " << DescribeBursts(beeps).toStdString();

    // And it still saves when it is closed.
    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    EXPECT_TRUE(QFile(SettingsPath()).size() > 0) << "saved at the close";
    EXPECT_TRUE(ReadFile(SettingsPath()).contains("Piepton.wav"));
}

TEST(SessionEndTest, TheSessionManagersEndSavesAndEndsWithoutAsking)
{
    TSessionRun session;
    ASSERT_TRUE(session.Desktop.Ready()) << session.Desktop.Problem().toStdString();
    ASSERT_TRUE(session.Manager.Ready()) << session.Manager.Problem().toStdString();
    ASSERT_TRUE(WriteSettings(kSettings));
    TickoraRun run({}, session.Environment());
    ASSERT_TRUE(session.Manager.WaitForClient(kTimeoutMs)) << run.Output().toStdString();
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return session.Desktop.ViewableWindows(kCaption) == 1; }, kTimeoutMs));
    ASSERT_TRUE(QFile::remove(SettingsPath()));

    AskWhetherTheSessionMayEnd(session.Manager);
    EXPECT_FALSE(QFileInfo::exists(SettingsPath())) << "the question saves nothing";
    session.Manager.Die();

    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    EXPECT_TRUE(SavedSettingsKept());
    EXPECT_EQ(session.Manager.Events(), QStringList({"register", "save-yourself-done", "close"}));
}

// The user has asked to close the visible window and the program asks back; meanwhile another
// program or the system closes it. The question goes, the settings are saved, the program ends.
TEST(SessionEndTest, ACloseFromOutsideWhileTheUserIsAskedSavesAndEnds)
{
    struct TCase {
        const char* Name;
        std::function<void(TickoraRun&, TestSessionManager&)> Close;
    };
    const TCase cases[] = {
        {"relay", [](TickoraRun&, TestSessionManager&) { ASSERT_TRUE(SendClose()); }},
        {"SIGTERM", [](TickoraRun& ARun, TestSessionManager&) { ARun.Signal(SIGTERM); }},
        {"session manager",
         [](TickoraRun&, TestSessionManager& AManager) {
             AskWhetherTheSessionMayEnd(AManager);
             AManager.Die();
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSessionRun session;
        ASSERT_TRUE(session.Desktop.Ready()) << session.Desktop.Problem().toStdString();
        ASSERT_TRUE(session.Manager.Ready()) << session.Manager.Problem().toStdString();
        ASSERT_TRUE(WriteSettings(kSettings));
        TickoraRun run({}, session.Environment());
        ASSERT_TRUE(session.Manager.WaitForClient(kTimeoutMs)) << run.Output().toStdString();
        ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
        ASSERT_TRUE(WaitUntil([&] { return session.Desktop.ViewableWindows(kCaption) == 1; }, kTimeoutMs));
        ASSERT_TRUE(QFile::remove(SettingsPath()));

        // The window's close box: "Soll das Programm wirklich beendet werden?" comes up.
        ASSERT_TRUE(session.Desktop.RequestClose(kCaption));
        ASSERT_TRUE(WaitUntil([&] { return session.Desktop.ViewableDialogs() == 1; }, kTimeoutMs))
            << run.Output().toStdString();

        c.Close(run, session.Manager);
        ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
        EXPECT_EQ(run.ExitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
        EXPECT_TRUE(SavedSettingsKept());
    }
}

// logind announces a shutdown: the program saves ahead and runs on until the end itself comes;
// a shutdown that is called off changes nothing.
TEST(SessionEndTest, AnnouncedShutdownSavesAheadAndTheProgramRunsOn)
{
    TPrivateBus bus;
    ASSERT_TRUE(bus.Ready()) << bus.Problem().toStdString();
    ASSERT_TRUE(WriteSettings(kSettings));
    QProcessEnvironment environment;
    environment.insert("DBUS_SYSTEM_BUS_ADDRESS", bus.Address());
    TickoraRun run({}, environment);
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    ASSERT_TRUE(QFile::remove(SettingsPath()));

    // Called off before it was announced: nothing. Announced: saved. The two arrive in this order.
    ASSERT_TRUE(bus.SendLogindSignal("PrepareForShutdown", false));
    ASSERT_TRUE(bus.SendLogindSignal("PrepareForShutdown", true));
    EXPECT_TRUE(WaitUntil(SavedSettingsKept, kTimeoutMs)) << run.Output().toStdString();
    ASSERT_TRUE(WaitUntilRunning(run.Pid()));
    EXPECT_TRUE(run.Running());

    run.Signal(SIGTERM);
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
}

} // namespace
