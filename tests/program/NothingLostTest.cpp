// The real program under hostile but ordinary conditions: a settings file that could not be read
// at the start or came only later, a hand-edited numbering, a runtime folder that is not the user's.
#include "ProgramTestSupport.h"

#include "TestEnvironment.h"

#include "schedule/IniFile.h"
#include "system/LxRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace ProgramTest;

namespace {

const QByteArray kThreeEntries = "[Settings]\r\nPlayerVolume=70\r\nStandardSoundFilename=Gong.wav\r\n"
                                 "StandardSoundModus=2\r\n[Zeitplan]\r\nItem1=1 | 07:30 | Glocke.wav\r\n"
                                 "Item2=0 | 12:00 | \r\nItem3=1 | 18:00 | Gong.wav\r\n";

QStringList Items(const QString& APath)
{
    TMemIniFile ini;
    QStringList items;
    if (!ini.LoadFromFile(APath))
        return {"unreadable"};
    for (const QString& key : ini.Keys("Zeitplan"))
        items << key + "=" + ini.ReadString("Zeitplan", key, "").simplified();
    return items;
}

QStringList Copies()
{
    return QDir(QFileInfo(SettingsPath()).absolutePath()).entryList({"Tickora Kopie *"}, QDir::Files);
}

// The relay folder in the runtime folder, private, as another program finds it to write into; empty
// when it cannot be made.
QString PrivateRelayFolder()
{
    const QString relay = TestEnvironment::TempRoot() + "/runtime/Tickora";
    if (!QDir().mkpath(relay) || !QFile::setPermissions(relay, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QString();
    return relay;
}

// The file was not there to be read when the program started (a folder stood in its place, or it
// was missing, as when the configuration folder becomes available only after an autostart). The
// relayed close saves the program's state, but the schedule the user made is kept first.
TEST(NothingLostTest, ASettingsFileThatCouldNotBeReadAtTheStartIsKeptWhenTheProgramSaves)
{
    for (const bool unreadable : {true, false}) {
        SCOPED_TRACE(unreadable ? "unreadable at the start" : "missing at the start");
        const QString folder = QFileInfo(SettingsPath()).absolutePath();
        ASSERT_TRUE(QDir(folder).removeRecursively());
        if (unreadable) {
            ASSERT_TRUE(QDir().mkpath(SettingsPath()));
        }
        TickoraRun run;
        ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
        if (unreadable) {
            ASSERT_TRUE(QDir(SettingsPath()).removeRecursively());
        }
        ASSERT_TRUE(WriteSettings(kThreeEntries));

        ASSERT_TRUE(SendClose());
        ASSERT_TRUE(WaitUntil([] { return Copies().size() == 1 && !RelayCommandWaiting(); }, 30000))
            << run.Output().toStdString();
        EXPECT_EQ(ReadFile(folder + "/" + Copies().first()), kThreeEntries);
        ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
        EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    }
}

// What stands in the file's place at the start and cannot be read is moved aside whole by the
// first save (at the latest the close's), under the copy's name, and the program's state takes its
// place; a link is moved itself, never written through.
TEST(NothingLostTest, WhatCannotBeReadAtTheStartIsMovedAsideAndTheCloseSavesTheState)
{
    const QString nowhere = TestEnvironment::TempRoot() + "/nirgends/Tickora.ini";
    struct TCase {
        const char* Name;
        std::function<void(const QString&)> Make;
    };
    const TCase cases[] = {
        {"folder", [](const QString& APath) { ASSERT_TRUE(QDir().mkpath(APath + "/darin")); }},
        {"link to /dev/zero", [](const QString& APath) { ASSERT_TRUE(QFile::link("/dev/zero", APath)); }},
        {"link to nothing", [&nowhere](const QString& APath) { ASSERT_TRUE(QFile::link(nowhere, APath)); }},
        {"70 MiB", [](const QString& APath) {
             QFile big(APath);
             ASSERT_TRUE(big.open(QIODevice::WriteOnly));
             ASSERT_TRUE(big.resize(70LL * 1024 * 1024));
         }},
    };
    const QString folder = QFileInfo(SettingsPath()).absolutePath();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(QDir(folder).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(folder));
        c.Make(SettingsPath());
        TickoraRun run({"/systemstartup"});
        ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
        ASSERT_TRUE(SendClose());
        ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
        EXPECT_EQ(run.ExitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
        const QStringList aside =
            QDir(folder).entryList({"Tickora Kopie *"}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        EXPECT_EQ(aside.size(), 1) << aside.join(", ").toStdString();
        const QFileInfo settings(SettingsPath());
        EXPECT_TRUE(settings.isFile() && !settings.isSymLink());
        EXPECT_TRUE(ReadFile(SettingsPath()).contains("StandardSoundFilename=Kuckucksuhr.wav\r\n"))
            << ReadFile(SettingsPath()).left(300).toStdString();
        EXPECT_FALSE(QFileInfo::exists(nowhere)) << "nothing is written where a link points";
    }
}

// The settings file cannot be written (write-protected) and the program holds a state it lacks.
// However the program is closed (the relay, the end of the session, Ctrl+C), it ends normally and
// the state is in a dated settings file in the state folder, which the next start tells of.
TEST(NothingLostTest, AClosingSaveThatFailsLeavesTheStateInTheStateFolder)
{
    const QByteArray handWritten = "[Zeitplan]\r\nItem1=1 | 07:30 | Gong.wav\r\nItem2=0 | 12:00 | \r\n";
    const QString state = TestEnvironment::TempRoot() + "/state/tickora";
    struct TCase {
        const char* Name;
        int Signal; // 0: the relay's close
    };
    for (const TCase& c : {TCase{"relay", 0}, TCase{"SIGTERM", SIGTERM}, TCase{"SIGHUP", SIGHUP},
                           TCase{"SIGINT", SIGINT}}) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(QDir(state).removeRecursively());
        QFile::setPermissions(SettingsPath(), QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(WriteSettings(handWritten));
        ASSERT_TRUE(QFile::setPermissions(SettingsPath(), QFile::ReadOwner | QFile::ReadGroup));
        TickoraRun run({"/systemstartup"});
        ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
        if (c.Signal == 0) {
            ASSERT_TRUE(SendClose());
        } else {
            run.Signal(c.Signal);
        }
        ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
        EXPECT_EQ(run.ExitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
        EXPECT_EQ(ReadFile(SettingsPath()), handWritten);
        const QStringList rescued = QDir(state).entryList({"Tickora Kopie *.ini"}, QDir::Files);
        ASSERT_EQ(rescued.size(), 1);
        TMemIniFile ini;
        ASSERT_TRUE(ini.LoadFromFile(state + "/" + rescued.first()));
        EXPECT_EQ(ini.ReadString("Zeitplan", "Item1", ""), "1 | 07:30 | Gong.wav");
        EXPECT_EQ(ini.ReadString("Zeitplan", "Item2", "").trimmed(), "0 | 12:00 |");
        EXPECT_TRUE(ini.SectionExists("MainForm")) << "a whole settings file";
    }
    // The next start tells of it, once: the note goes, the file stays.
    ASSERT_TRUE(QFile::exists(state + "/.zu-melden"));
    ASSERT_TRUE(QFile::setPermissions(SettingsPath(), QFile::ReadOwner | QFile::WriteOwner));
    TickoraRun next({"/systemstartup"});
    ASSERT_TRUE(next.WaitReady()) << next.Output().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return !QFile::exists(state + "/.zu-melden"); }, 30000));
    EXPECT_EQ(QDir(state).entryList({"Tickora Kopie *.ini"}, QDir::Files).size(), 1);
    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(next.WaitFinished()) << next.Output().toStdString();
}

// A hand edit took Item3 out: every entry stays, numbered from 1 again by the save.
TEST(NothingLostTest, AGapInTheItemNumbersLosesNoEntryOverAStartAndAClose)
{
    ASSERT_TRUE(WriteSettings("[Zeitplan]\r\nItem1=1 | 01:00 | a.wav\r\nItem2=1 | 02:00 | b.wav\r\n"
                              "Item4=1 | 04:00 | d.wav\r\nItem5=0 | 05:00 | e.wav\r\nItem6=1 | 06:00 | \r\n"));
    TickoraRun run;
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    EXPECT_EQ(Items(SettingsPath()), (QStringList{"Item1=1 | 01:00 | a.wav", "Item2=1 | 02:00 | b.wav",
                                                  "Item3=1 | 04:00 | d.wav", "Item4=0 | 05:00 | e.wav",
                                                  "Item5=1 | 06:00 |"}));
    EXPECT_TRUE(Copies().isEmpty()) << "the file the program read is no stranger";
}

// After su or sudo -E the runtime folder is another user's: one instance holds all the same, in a
// private folder of the user's own in the temporary folder, and the relay works there.
TEST(NothingLostTest, OneInstanceAlsoWhenTheRuntimeFolderIsAnotherUsers)
{
    const QString foreign = TestEnvironment::TempRoot() + "/fremde-runtime";
    ASSERT_TRUE(QDir().mkpath(foreign));
    const QByteArray foreignPath = QFile::encodeName(foreign);
    // Root gives the folder away; anyone else makes it one they cannot open.
    ASSERT_TRUE(::chown(foreignPath.constData(), 65534, 65534) == 0 || ::chmod(foreignPath.constData(), 0) == 0);
    const QString tmp = TestEnvironment::TempRoot() + "/tmp";
    ASSERT_TRUE(QDir().mkpath(tmp));
    // The program inherits both; the test's own relay calls use them too.
    const TestEnvironment::TScopedEnv runtimeEnv("XDG_RUNTIME_DIR", foreignPath);
    const TestEnvironment::TScopedEnv tmpEnv("TMPDIR", QFile::encodeName(tmp));

    TickoraRun first({"/systemstartup"});
    ASSERT_TRUE(first.WaitReady()) << first.Output().toStdString();
    const QString fallback = tmp + "/runtime-" + QString::number(::getuid());
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(fallback).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, ::getuid());

    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        TickoraRun second;
        ASSERT_TRUE(second.WaitFinished()) << "a second instance runs: " << second.Output().toStdString();
        EXPECT_EQ(second.ExitCode(), 0) << second.Output().toStdString();
    }
    // The first took the bring-to-front requests and still runs as the one instance.
    EXPECT_TRUE(WaitUntil([] { return !RelayCommandWaiting(); }, 20000));
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(PublishedInstance(), first.Pid());

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(first.WaitFinished()) << first.Output().toStdString();
    EXPECT_EQ(first.ExitCode(), 0) << first.Output().toStdString();
}

// Another program writes its request straight into the relay folder, not by renaming it there. The
// program reads the folder while the request is still empty: it waits for the writer to close it.
TEST(NothingLostTest, ACloseWrittenInPlaceIntoTheRelayFolderIsTaken)
{
    ASSERT_TRUE(WriteSettings(kThreeEntries));
    TickoraRun run;
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    const QString relay = PrivateRelayFolder();
    ASSERT_FALSE(relay.isEmpty());
    {
        QFile close(relay + "/ProgramClose");
        ASSERT_TRUE(close.open(QIODevice::WriteOnly));
        // A command line handed over meanwhile (the program ignores it): once it is taken, the
        // program has read the folder with the close request in it, still empty.
        ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeRegistrySettings(u"probe", u"", u"")));
        ASSERT_TRUE(WaitUntil([&] { return !QFileInfo::exists(relay + "/ProgramParameters"); }, 30000));
        ASSERT_EQ(close.write("1"), 1);
    }
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    EXPECT_EQ(Items(SettingsPath()).size(), 3);
}

// Another program holds its close request open while the program reads the folder for a
// bring-to-front request: the close is left for later, not taken (and lost beside the other one),
// and carried out once its writer has closed it.
TEST(NothingLostTest, ARequestStillOpenForWritingIsCarriedOutOnceItsWriterClosesIt)
{
    ASSERT_TRUE(WriteSettings(kThreeEntries));
    TickoraRun run;
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    const QString relay = PrivateRelayFolder();
    ASSERT_FALSE(relay.isEmpty());
    {
        QFile close(relay + "/ProgramClose");
        ASSERT_TRUE(close.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        ASSERT_EQ(close.write("1"), 1);
        ASSERT_TRUE(SendSetFocus());
        ASSERT_TRUE(WaitUntil([&] { return !QFileInfo::exists(relay + "/ProgramSetFocus"); }, 30000));
        EXPECT_TRUE(run.Running());
    }
    ASSERT_TRUE(run.WaitFinished()) << "the close request was lost: " << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    EXPECT_EQ(Items(SettingsPath()).size(), 3);
}

// Another user's folders (root made them) in the relay folder's place, in the runtime folder and in
// the temporary folder alike: a second start cannot hand its request over, and says why instead of
// ending as if it had.
TEST(NothingLostTest, ASecondStartThatCannotReachTheFirstSaysWhy)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can make a folder of another user";
    const QString tmp = TestEnvironment::TempRoot() + "/tmp";
    const TestEnvironment::TScopedEnv tmpEnv("TMPDIR", QFile::encodeName(tmp));
    const QString fallbackRelay = tmp + "/runtime-" + QString::number(::getuid()) + "/Tickora";
    for (const QString& relay : {TestEnvironment::TempRoot() + "/runtime/Tickora", fallbackRelay}) {
        ASSERT_TRUE(QDir().mkpath(relay));
        ASSERT_EQ(::chown(QFile::encodeName(relay).constData(), 65534, 65534), 0);
    }
    TickoraRun first;
    ASSERT_TRUE(WaitUntil([&] { return PublishedInstance() == first.Pid(); }, 30000)) << first.Output().toStdString();

    TickoraRun second;
    ASSERT_TRUE(second.WaitFinished()) << second.Output().toStdString();
    EXPECT_EQ(second.ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.ExitCode(), 1);
    const QString said = second.Output();
    EXPECT_TRUE(said.contains(QString::fromUtf8("Tickora l\u00E4uft schon, kann aber nicht nach vorn geholt werden.")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(fallbackRelay)) << said.toStdString();
    EXPECT_TRUE(first.Running());
    for (const QString& relay : {TestEnvironment::TempRoot() + "/runtime/Tickora", fallbackRelay}) {
        EXPECT_TRUE(QDir(relay).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    }
}

// Entries at three minutes in a row; after the first has sounded, the clock goes back a day. The
// others sound in their minutes of the day the clock shows now. Each entry has a sound of its own
// and of its own length; the wave writer writes a stretch of output as long as the sound, so the
// file's size shows which has sounded (after a pause it writes over what it wrote before, from the
// start, so sounds of the same length would not be told apart).
TEST(NothingLostTest, SettingTheClockBackADayLeavesTheScheduleSounding)
{
    const QString wave = TestEnvironment::TempRoot() + "/out.wav";
    // Far enough ahead that the start cannot reach it.
    const QDateTime first = FullMinuteAhead(3);
    const QDateTime second = first.addSecs(60);
    const QDateTime third = first.addSecs(120);
    // Piepton lasts 0.4 s, Kuckucksuhr 2.1 s, Gong 4 s: 44100 frames of 8 bytes a second.
    const auto item = [](int ANumber, const QDateTime& ADue, const char* ASound) {
        return "Item" + QByteArray::number(ANumber) + "=1 | " + ADue.toString("hh:mm").toLatin1() + " | " + ASound
               + "\r\n";
    };
    ASSERT_TRUE(WriteSettings("[Settings]\r\nPlayerVolume=100\r\nStandardSoundModus=0\r\n[Zeitplan]\r\n"
                              + item(1, first, "Piepton.wav") + item(2, second, "Kuckucksuhr.wav")
                              + item(3, third, "Gong.wav")));
    const auto written = [&wave](double ASeconds) {
        return [&wave, ASeconds] { return QFileInfo(wave).size() >= qint64(ASeconds * 44100 * 8); };
    };

    FakeClock clock;
    ASSERT_TRUE(clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    QProcessEnvironment environment;
    ASSERT_TRUE(UseWaveOutput(wave, environment));
    TickoraRun run({}, clock.Environment(environment));
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();

    ASSERT_TRUE(clock.SetBefore(first, 3));
    ASSERT_TRUE(WaitUntil(written(0.3), 30000)) << "the first entry did not sound";
    // A day back, into the second entry's minute of yesterday (5 s into it), then into the third's.
    ASSERT_TRUE(clock.SetBefore(second.addDays(-1), -5));
    ASSERT_TRUE(WaitUntil(written(1.8), 30000)) << "silent after the clock went back: " << QFileInfo(wave).size();
    ASSERT_TRUE(clock.SetBefore(third.addDays(-1), -5));
    ASSERT_TRUE(WaitUntil(written(3.6), 30000)) << "the third entry did not sound: " << QFileInfo(wave).size();

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
}

// A hand-edited file that the program does not take whole: a copied line gives Item1 and Eintrag1
// twice, an entry's sound has a name longer than any file's, and the records stand in two sections.
// The close keeps the file as it was, once, and the save holds both copied entries with their days.
TEST(NothingLostTest, AFileNotTakenWholeIsKeptOnceAndTheCopiedEntriesLive)
{
    const QByteArray handEdited = "[Zeitplan]\r\nItem1=1 | 07:00 | Glocke.wav\r\nItem1=1 | 07:15 | Gong.wav\r\n"
                                  "Item2=1 | 08:00 | " + QByteArray(2000, 'x') + ".wav\r\n"
                                  "[Zeitplan-Zusatz]\r\nEintrag1=07:00 | Glocke.wav | Mo | eins\r\n"
                                  "[Eigenes]\r\nWert=1\r\n"
                                  "[Zeitplan-Zusatz]\r\nEintrag1=07:15 | Gong.wav | Sa,So | zwei\r\n";
    ASSERT_TRUE(WriteSettings(handEdited));
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        TickoraRun run({"/systemstartup"});
        ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
        ASSERT_TRUE(SendClose());
        ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
        EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
        ASSERT_EQ(Copies().size(), 1) << "kept at the first close only";
        EXPECT_EQ(ReadFile(QFileInfo(SettingsPath()).absolutePath() + "/" + Copies().first()), handEdited);
        EXPECT_EQ(Items(SettingsPath()), (QStringList{"Item1=1 | 07:00 | Glocke.wav", "Item2=1 | 07:15 | Gong.wav"}));
        const QByteArray saved = ReadFile(SettingsPath());
        EXPECT_TRUE(saved.contains("[Zeitplan-Zusatz]\r\nEintrag1=07:00 | Glocke.wav | Mo | eins\r\n"
                                   "Eintrag2=07:15 | Gong.wav | Sa,So | zwei\r\n"))
            << saved.toStdString();
    }
}

// A UTF-8 file with one line of Windows-1252 (a comment edited in an old editor). The other lines
// keep their umlauts: the entry with the shipped "Türglocke.mp3" sounds at its minute (3.6 s of
// sound; the standard sound, Piepton, lasts 0.4 s), the close writes the names as they were, and the
// file as it was is kept.
TEST(NothingLostTest, OneLineOfAnotherEncodingLeavesTheDoorbellSounding)
{
    const QString wave = TestEnvironment::TempRoot() + "/doorbell.wav";
    const QDateTime due = FullMinuteAhead(3);
    const QByteArray time = due.toString("hh:mm").toLatin1();
    const QByteArray mixed = "; Glocke f\xFCr die T\xFCr\r\n[Settings]\r\nPlayerVolume=100\r\n"
                             "StandardSoundFilename=Piepton.wav\r\nStandardSoundModus=0\r\n[Zeitplan]\r\n"
                             "Item1=1 | " + time + " | Türglocke.mp3\r\n[Zeitplan-Zusatz]\r\nEintrag1=" + time
                             + " | Türglocke.mp3 |  | für die Tür\r\n";
    ASSERT_TRUE(WriteSettings(mixed));

    // The clock stands shortly before the entry's minute from the start: the program sleeps until
    // it (or plays it at once, should the start take longer).
    FakeClock clock;
    ASSERT_TRUE(clock.Ready()) << "libfaketime is missing (Debian package faketime)";
    ASSERT_TRUE(clock.SetBefore(due, 5));
    QProcessEnvironment environment;
    ASSERT_TRUE(UseWaveOutput(wave, environment));
    TickoraRun run({"/systemstartup"}, clock.Environment(environment));
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    EXPECT_TRUE(WaitUntil([&wave] { return QFileInfo(wave).size() >= qint64(2.5 * 44100 * 8); }, 30000))
        << "the doorbell did not sound: " << QFileInfo(wave).size();

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
    const QByteArray saved = ReadFile(SettingsPath());
    EXPECT_TRUE(saved.contains("Item1=1 | " + time + " | Türglocke.mp3\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Eintrag1=" + time + " | Türglocke.mp3 |  | für die Tür\r\n")) << saved.toStdString();
    ASSERT_EQ(Copies().size(), 1);
    EXPECT_EQ(ReadFile(QFileInfo(SettingsPath()).absolutePath() + "/" + Copies().first()), mixed);
}

} // namespace
