/*
 * Starts the real program as its own process through TickoraRun and checks from outside how it
 * lives and ends: it holds the single-instance lock and publishes itself while running, saves its
 * settings and exits with code 0 on a relayed close or on SIGTERM and SIGHUP, hands a second start
 * over to the first, and starts with defaults when its settings are missing, garbled or
 * unreadable. Settings go in through WriteSettings before the start and come back after the end
 * through TMemIniFile into TSavedSettings. Tests about saving delete the settings file once the
 * program is ready, so whatever is found afterwards can only come from the program's own save.
 */
#include "ProgramTestSupport.h"

#include "TestEnvironment.h"

#include "schedule/IniFile.h"
#include "system/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>

using namespace ProgramTest;

namespace {

// The fallbacks (Loaded false, Volume 0, Modus -1) differ from every value the tests expect, so a
// file or key the program did not write shows up as a failed expectation.
struct TSavedSettings {
    bool Loaded = false;
    int Volume = 0;
    QString StandardSound;
    int Modus = -1;
    QStringList Items;
};

// With no file the defaults come back unchanged and Loaded stays false. Each Zeitplan value is
// passed through simplified(), which trims and collapses whitespace, so a saved "0 | 12:00 | "
// compares as "0 | 12:00 |".
TSavedSettings ReadSavedSettings()
{
    TSavedSettings saved;
    if (!QFileInfo(SettingsPath()).isFile())
        return saved;
    TMemIniFile ini;
    saved.Loaded = ini.LoadFromFile(SettingsPath());
    saved.Volume = ini.ReadInteger("Settings", "PlayerVolume", 0);
    saved.StandardSound = ini.ReadString("Settings", "StandardSoundFilename", "");
    saved.Modus = ini.ReadInteger("Settings", "StandardSoundModus", -1);
    for (const QString& key : ini.Keys("Zeitplan"))
        saved.Items << ini.ReadString("Zeitplan", key, "").simplified();
    return saved;
}

// What the program saves when it found nothing usable: volume 50, Kuckucksuhr.wav as standard
// sound, modus 0 and no schedule items.
void ExpectDefaults(const TSavedSettings& ASaved)
{
    EXPECT_TRUE(ASaved.Loaded);
    EXPECT_EQ(ASaved.Volume, 50);
    EXPECT_EQ(ASaved.StandardSound, "Kuckucksuhr.wav");
    EXPECT_EQ(ASaved.Modus, 0);
    EXPECT_TRUE(ASaved.Items.isEmpty()) << ASaved.Items.join(", ").toStdString();
}

// Uses CRLF line ends, and its second item has an empty sound name followed by a trailing space.
const QByteArray kSomeSettings = "[Settings]\r\nPlayerVolume=70\r\nStandardSoundFilename=Gong.wav\r\n"
                                 "StandardSoundModus=2\r\n[Zeitplan]\r\nItem1=1 | 07:30 | Glocke.wav\r\n"
                                 "Item2=0 | 12:00 | \r\n";

void ExpectSomeSettingsKept(const TSavedSettings& ASaved)
{
    EXPECT_TRUE(ASaved.Loaded);
    EXPECT_EQ(ASaved.Volume, 70);
    EXPECT_EQ(ASaved.StandardSound, "Gong.wav");
    EXPECT_EQ(ASaved.Modus, 2);
    // QStringList equality compares in order, so the items must come back in the order the program
    // wrote them.
    EXPECT_EQ(ASaved.Items, QStringList({"1 | 07:30 | Glocke.wav", "0 | 12:00 |"}));
}

// The probe is a second lock in the test process: while the program runs it must find the lock
// existing and fail to hold it. Its block ends before the close, so the probe no longer exists
// when the lock is checked again.
TEST(WholeProgramTest, StartsPublishingItsCaptionAndHoldingTheLock)
{
    TickoraRun first;
    ASSERT_TRUE(first.WaitReady()) << first.Output().toStdString();
    {
        TSingleInstanceLock probe;
        EXPECT_TRUE(probe.AlreadyExisted());
        EXPECT_FALSE(probe.Held());
    }
    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(first.WaitFinished()) << first.Output().toStdString();
    EXPECT_EQ(first.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.ExitCode(), 0) << first.Output().toStdString();
    // Ended: its caption is taken back and the lock is free again.
    EXPECT_EQ(PublishedInstance(), 0);
    // A fresh lock finding nothing shows the program let go of it on a normal end.
    TSingleInstanceLock after;
    EXPECT_FALSE(after.AlreadyExisted());
}

TEST(WholeProgramTest, RelayedCloseSavesTheSettingsAndEnds)
{
    ASSERT_TRUE(WriteSettings(kSomeSettings));
    TickoraRun run;
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    // Saved anew: the file the program writes has its own line ends and the keys it keeps.
    ASSERT_TRUE(QFile::remove(SettingsPath()));

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    ExpectSomeSettingsKept(ReadSavedSettings());
}

TEST(WholeProgramTest, EndOfTheSessionSavesAndEndsWithoutAsking)
{
    // Each signal gets its own run and its own fresh settings; SCOPED_TRACE tags any failure with
    // the signal number.
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        ASSERT_TRUE(WriteSettings(kSomeSettings));
        TickoraRun run;
        ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
        ASSERT_TRUE(QFile::remove(SettingsPath()));

        run.Signal(signal);
        ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
        EXPECT_EQ(run.ExitStatus(), QProcess::NormalExit) << "the signal must be handled, not kill the program";
        EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
        ExpectSomeSettingsKept(ReadSavedSettings());
    }
}

// The second start has no arguments and must end by itself with code 0. The first must then empty
// the relay within 20 s and still be the published instance.
TEST(WholeProgramTest, SecondStartHandsOverToTheFirstAndEnds)
{
    TickoraRun first({"/systemstartup"});
    ASSERT_TRUE(first.WaitReady()) << first.Output().toStdString();

    TickoraRun second;
    ASSERT_TRUE(second.WaitFinished()) << second.Output().toStdString();
    EXPECT_EQ(second.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.ExitCode(), 0) << second.Output().toStdString();
    // The first took the bring-to-front request and still runs as the one instance.
    EXPECT_TRUE(WaitUntil([] { return !RelayCommandWaiting(); }, 20000));
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(PublishedInstance(), first.Pid());

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(first.WaitFinished()) << first.Output().toStdString();
    EXPECT_EQ(first.ExitCode(), 0) << first.Output().toStdString();
}

// Each case first removes the whole config folder, so nothing saved by an earlier case or test is
// loaded. The garbled bytes are given with an explicit length, so they are taken past the embedded
// zero byte rather than ending at it.
TEST(WholeProgramTest, MissingOrGarbledSettingsStartWithTheDefaults)
{
    struct Case {
        const char* Name;
        bool Write;
        QByteArray Content;
    };
    const Case cases[] = {
        {"missing", false, {}},
        {"garbled", true, QByteArray("\xff\xfe\x00[Settings\x01\nPlayerVolume==\xc3\n[Zeitplan\n\x80\x81 = |||", 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(TestEnvironment::TempRoot() + "/config/Tickora").removeRecursively();
        if (c.Write) {
            ASSERT_TRUE(WriteSettings(c.Content));
        }
        TickoraRun run;
        ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
        ASSERT_TRUE(SendClose());
        ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
        EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
        ExpectDefaults(ReadSavedSettings());
    }
}

TEST(WholeProgramTest, UnreadableSettingsDoNotStopTheProgram)
{
    // A folder where the file should be cannot be read, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(SettingsPath()));
    TickoraRun run;
    // The error box is up (nobody answers it here); the program runs on with its defaults.
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    EXPECT_TRUE(run.Running());
    // The folder is still in place after the start.
    EXPECT_TRUE(QFileInfo(SettingsPath()).isDir());
    // A close from outside ends it, the error box still up.
    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
}

} // namespace
