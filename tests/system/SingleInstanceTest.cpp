// One instance per user: the lock, the published caption that a second start looks for, and the
// relay between two real processes (the helper program plays the other one).
#include "RelayTestSupport.h"

#include "TestEnvironment.h"
#include "system/LxRegistryWatcher.h"
#include "system/SingleInstance.h"
#include "system/WindowLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace RelayTest;

namespace {

// Shared bound for every wait on a helper process or the shell.
constexpr int kTimeoutMs = 20000;

// Each published caption is a file in this folder, named by the publishing process id.
QString CaptionFolder()
{
    return RuntimeFolder() + "/Tickora-windows";
}

// Ends a helper that waits for its stdin to close.
void EndHelper(QProcess& AHelper)
{
    // Closing stdin ends the helper's read loop, so it returns by itself.
    AHelper.closeWriteChannel();
    EXPECT_TRUE(AHelper.waitForFinished(kTimeoutMs));
    // A killed helper would show CrashExit, and a non-zero code shows a failure inside it.
    EXPECT_EQ(AHelper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(AHelper.exitCode(), 0);
}

// The shell lines of the README for other programs, without its example calls: each value is
// written to a temporary file beside it and renamed, so that Tickora never sees half of it.
QString ReadmeShellLines()
{
    // The README comes from the source tree; if it is missing, an empty text is returned, and
    // RunShell flags that.
    QFile readme(QStringLiteral(TICKORA_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    // The function definition is found first, then the sh fence before it and the closing fence
    // after it.
    const qsizetype function = text.indexOf("tickora_send() {");
    const qsizetype begin = text.lastIndexOf("```sh\n", function);
    const qsizetype end = text.indexOf("```", function);
    // If any of the three is missing, the text returned is empty.
    if (function < 0 || begin < 0 || end < 0)
        return {};
    QStringList lines;
    // begin + 6 skips the six characters of the opening fence line; example calls are dropped, so
    // that only the definitions run.
    for (const QString& line : text.mid(begin + 6, end - begin - 6).split('\n')) {
        if (!line.startsWith("tickora_send "))
            lines << line;
    }
    return lines.join('\n');
}

bool RunShell(const QString& ACommand)
{
    const QString lines = ReadmeShellLines();
    // EXPECT rather than ASSERT, so the shell still runs and the test reports both failures.
    EXPECT_TRUE(lines.contains("tickora_send() {")) << "the README's shell lines are not found";
    QProcess shell;
    // The shell's output goes straight to the test log.
    shell.setProcessChannelMode(QProcess::ForwardedChannels);
    // The README lines come first, so tickora_send is defined before ACommand calls it.
    shell.start("/bin/sh", {"-c", lines + "\n" + ACommand});
    // True only if the shell ended in time, normally, and with code 0.
    return shell.waitForFinished(kTimeoutMs) && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
}

TEST(SingleInstanceTest, SecondLockInTheSameSessionSeesTheFirst)
{
    // Held in a unique_ptr so it can be released part-way through with reset.
    auto first = std::make_unique<TSingleInstanceLock>();
    EXPECT_TRUE(first->Held());
    EXPECT_FALSE(first->AlreadyExisted());
    EXPECT_TRUE(QFileInfo::exists(RuntimeFolder() + "/Tickora V1.01.lock"));
    {
        // A second lock in the same process neither holds nor passes the check; it only sees the
        // first.
        const TSingleInstanceLock second;
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.AlreadyExisted());
        EXPECT_FALSE(SingleInstanceCheck(second));
        // Another name is another lock.
        const TSingleInstanceLock other(u"Anderes Programm");
        EXPECT_TRUE(other.Held());
    }
    // Releasing the first lock lets a new one hold and pass the check.
    first.reset();
    const TSingleInstanceLock third;
    EXPECT_TRUE(third.Held());
    EXPECT_TRUE(SingleInstanceCheck(third));
}

// A runtime folder the user cannot use (another user's after su or sudo -E, one that others may
// write into, one that is not there): the lock and the relay move to a folder of the user's own in
// the temporary folder, made private, so that one instance still holds.
TEST(SingleInstanceTest, AnUnusableRuntimeFolderFallsBackToAPrivateOne)
{
    const QString root = TestEnvironment::TempRoot();
    // chown to another user works only for root; for anyone else chmod 0 locks the owner out
    // instead.
    const auto foreign = [](const QString& APath) {
        // Root may give the folder away; anyone else makes it one they cannot open.
        return ::chown(QFile::encodeName(APath).constData(), 65534, 65534) == 0
            || ::chmod(QFile::encodeName(APath).constData(), 0) == 0;
    };
    const auto openToOthers = [](const QString& APath) {
        return ::chmod(QFile::encodeName(APath).constData(), 0777) == 0;
    };
    const auto missing = [](const QString& APath) { return QDir(APath).removeRecursively(); };
    // Each case spoils the runtime folder in its own way and answers whether that worked.
    const std::pair<const char*, std::function<bool(const QString&)>> cases[] = {
        {"another user's", foreign}, {"open to others", openToOthers}, {"missing", missing}};
    // Each case gets its own folders, so no case sees what another left.
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        const QString runtime = root + "/runtime-" + name;
        const QString tmp = root + "/tmp-" + name;
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(QDir().mkpath(tmp));
        ASSERT_TRUE(spoil(runtime));
        const TestEnvironment::TScopedEnv runtimeEnv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        const TestEnvironment::TScopedEnv tmpEnv("TMPDIR", QFile::encodeName(tmp));
        // The fallback is expected at TMPDIR/runtime-<uid>, for example tmp-missing/runtime-1000
        // for uid 1000.
        const QString fallback = tmp + "/runtime-" + QString::number(::getuid());

        auto first = std::make_unique<TSingleInstanceLock>();
        EXPECT_TRUE(first->Held());
        EXPECT_TRUE(QFileInfo::exists(fallback + "/Tickora V1.01.lock"));
        struct stat info {};
        // lstat rather than stat, so a link in the fallback's place would not pass as the folder.
        ASSERT_EQ(::lstat(QFile::encodeName(fallback).constData(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // The mask keeps all permission bits, including setuid, setgid and sticky, so the folder
        // must be exactly 0700.
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        EXPECT_EQ(info.st_uid, ::getuid());
        {
            const TSingleInstanceLock second;
            EXPECT_FALSE(second.Held());
            EXPECT_TRUE(second.AlreadyExisted());
        }
        // The relay and the published caption live there too.
        ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
        EXPECT_TRUE(QFileInfo::exists(fallback + "/Tickora/ProgramSetFocus"));
        TRegistrySettings settings;
        ASSERT_TRUE(ReadRegistrySettings(u"Tickora", settings));
        EXPECT_EQ(settings.SetFocus, u"1");
        // The caption is published to and found from the same fallback.
        ASSERT_TRUE(PublishWindowCaption(u"Tickora V1.01"));
        EXPECT_NE(FindWindowByCaption(u"Tickora V1.01"), 0u);
        // Withdrawn before the next case, so its caption does not carry over.
        WithdrawWindowCaption();
        first.reset();
        const TSingleInstanceLock third;
        EXPECT_TRUE(third.Held());
    }
}

TEST(SingleInstanceTest, UnusableLockNameLetsTheProgramRun)
{
    // A name that climbs out of the folder gives no lock and no existing one; the check still
    // passes, so the program runs rather than being blocked.
    const TSingleInstanceLock lock(u"../ausserhalb");
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.AlreadyExisted());
    EXPECT_TRUE(SingleInstanceCheck(lock));
    EXPECT_FALSE(QFileInfo::exists(TestEnvironment::TempRoot() + "/ausserhalb.lock"));
}

TEST(WindowLookupTest, FindsThePublishedCaptionUntilItIsWithdrawn)
{
    // Nothing is published at the start.
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), 0u);
    ASSERT_TRUE(PublishWindowCaption(u"Zeitplan - Tickora V1.01"));
    // A caption is found when it ends with the text sought; the answer is the publishing process
    // id.
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), static_cast<std::uintptr_t>(::getpid()));
    EXPECT_EQ(FindWindowByCaption(u"Zeitplan"), 0u);

    // Publishing again replaces the earlier caption, and this one no longer ends with the text
    // sought.
    ASSERT_TRUE(PublishWindowCaption(u"Tickora V1.01 - Hilfe"));
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), 0u);
    ASSERT_TRUE(PublishWindowCaption(u"Tickora V1.01"));
    EXPECT_NE(FindWindowByCaption(u"Tickora V1.01"), 0u);

    WithdrawWindowCaption();
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), 0u);
}

TEST(WindowLookupTest, CaptionIsReadOnlyUpToItsFirst259Characters)
{
    // 246 + 13 characters is exactly 259, so the whole name is still read.
    ASSERT_TRUE(PublishWindowCaption(std::u16string(246, u'x') + u"Tickora V1.01"));
    EXPECT_NE(FindWindowByCaption(u"Tickora V1.01"), 0u);
    // At 247 + 13 = 260 characters the last one is cut off, and the caption read ends with Tickora
    // V1.0 instead.
    ASSERT_TRUE(PublishWindowCaption(std::u16string(247, u'x') + u"Tickora V1.01"));
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), 0u);
    EXPECT_NE(FindWindowByCaption(u"Tickora V1.0"), 0u);
}

TEST(WindowLookupTest, IgnoresCaptionsOfEndedProcessesAndLinks)
{
    // The id of a process that has ended.
    QProcess helper;
    // The helper is started only to get the id of a process that has certainly ended.
    StartHelper(helper, {"second-start"});
    ASSERT_TRUE(helper.waitForStarted(kTimeoutMs));
    const qint64 ended = helper.processId();
    ASSERT_TRUE(helper.waitForFinished(kTimeoutMs));

    // Publishing makes sure the caption folder exists.
    ASSERT_TRUE(PublishWindowCaption(u"etwas anderes"));
    // A caption file under the dead process's id, holding the text sought.
    const QString stale = CaptionFolder() + "/" + QString::number(ended);
    {
        QFile file(stale);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Tickora V1.01");
    }
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), 0u);
    // The lookup deletes the stale caption file, besides ignoring it.
    EXPECT_FALSE(QFileInfo::exists(stale));

    // A link in our own name is not followed.
    const QString outside = TestEnvironment::TempRoot() + "/caption.txt";
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Tickora V1.01");
    }
    // The process's own caption file is swapped for a link to a file outside with the matching
    // text.
    const QString own = CaptionFolder() + "/" + QString::number(::getpid());
    ASSERT_TRUE(QFile::remove(own));
    ASSERT_TRUE(QFile::link(outside, own));
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), 0u);
    // The link's target is neither read nor removed.
    EXPECT_TRUE(QFileInfo::exists(outside));
}

TEST(SingleInstanceProcessTest, OwnCommandLineIsHandedOverTrimmedAndJoined)
{
    // The helper's first parameter, its mode, is part of its command line too.
    QProcess program;
    // The helper prints its command line: " a b ", "" and "\tc" come out as a b and c.
    StartHelper(program, {"parameters", " a b ", "", "\tc"});
    EXPECT_EQ(ReadLine(program), "[parameters|a b|c]");
    EXPECT_TRUE(program.waitForFinished(kTimeoutMs));
    // A final blank argument leaves an empty last part, as "[parameters|x|]" shows.
    StartHelper(program, {"parameters", "x", "  "});
    EXPECT_EQ(ReadLine(program), "[parameters|x|]");
    EXPECT_TRUE(program.waitForFinished(kTimeoutMs));
}

TEST(SingleInstanceProcessTest, KilledHolderFreesTheLock)
{
    QProcess holder;
    StartHelper(holder, {"hold"});
    // held means the helper now owns the lock.
    ASSERT_EQ(ReadLine(holder), "held");
    {
        const TSingleInstanceLock lock;
        // A lock from this process sees the other process's lock.
        EXPECT_TRUE(lock.AlreadyExisted());
    }
    // The helper is killed without releasing anything itself, yet the next lock holds.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(kTimeoutMs));
    EXPECT_EQ(holder.exitStatus(), QProcess::CrashExit);
    const TSingleInstanceLock lock;
    EXPECT_TRUE(lock.Held());
}

TEST(SingleInstanceProcessTest, StartedProgramsDoNotKeepTheLock)
{
    auto lock = std::make_unique<TSingleInstanceLock>();
    ASSERT_TRUE(lock->Held());
    QProcess other;
    StartHelper(other, {"hold"});
    // busy means the helper found the lock taken by this process.
    ASSERT_EQ(ReadLine(other), "busy");
    // The lock goes with this process's release, although a program it started still runs.
    lock.reset();
    // The started program outlives the release, yet the lock below holds.
    EXPECT_EQ(other.state(), QProcess::Running);
    const TSingleInstanceLock again;
    EXPECT_TRUE(again.Held());
    EndHelper(other);
}

TEST(SingleInstanceProcessTest, SecondStartBringsTheRunningWindowToTheFront)
{
    const TSingleInstanceLock lock;
    ASSERT_TRUE(lock.Held());
    // The receiver records each relayed command, so the test can check what arrived.
    TRecordingReceiver window;
    ASSERT_TRUE(PublishWindowCaption(u"Tickora V1.01"));
    TWatchRegistrySettings watcher(&window, "Tickora");
    // Waits until the watcher has read once, so that the second start's relay comes after that
    // first read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.ReadCount() >= 1; }, kTimeoutMs));

    QProcess second;
    // The second start's parameter must not arrive, only the setfocus.
    StartHelper(second, {"second-start", "/systemstartup"});
    EXPECT_EQ(ReadLine(second), "second");
    EXPECT_TRUE(second.waitForFinished(kTimeoutMs));
    EXPECT_EQ(second.exitCode(), 0);
    // The second start's command line is not handed over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Calls.isEmpty(); }, kTimeoutMs));
    EXPECT_EQ(window.Calls, QStringList{"setfocus"});
}

// No caption is published here, so the second start finds no window.
TEST(SingleInstanceProcessTest, SecondStartWritesNothingWhileNoWindowExists)
{
    const TSingleInstanceLock lock;
    ASSERT_TRUE(lock.Held());
    QProcess second;
    StartHelper(second, {"second-start"});
    EXPECT_EQ(ReadLine(second), "second");
    EXPECT_TRUE(second.waitForFinished(kTimeoutMs));
    EXPECT_EQ(second.exitCode(), 0);
    // Without a window it writes no relay folder at all.
    EXPECT_FALSE(QFileInfo::exists(RelayFolder()));
}

TEST(SingleInstanceProcessTest, RunningInstanceInAnotherProcessObeysTheRelay)
{
    QProcess running;
    StartHelper(running, {"instance"});
    // ready is printed only once the helper's watcher has started and its caption is published.
    ASSERT_EQ(ReadLine(running), "ready");

    // A second start from here.
    {
        const TSingleInstanceLock lock;
        // The second start from here tells the running instance to come to the front.
        EXPECT_FALSE(SingleInstanceCheck(lock));
    }
    EXPECT_EQ(ReadLine(running), "setfocus");
    // Parameters, including the | and spaces, arrive unchanged as one text.
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeRegistrySettings(u"/x | y", u"", u"")));
    EXPECT_EQ(ReadLine(running), "parameters /x | y");
    // This relay makes the helper print close and end its event loop.
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeRegistrySettings(u"", u"", u"1")));
    EXPECT_EQ(ReadLine(running), "close");
    ASSERT_TRUE(running.waitForFinished(kTimeoutMs));
    EXPECT_EQ(running.exitCode(), 0);

    // Gone: its caption is withdrawn and its lock free.
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), 0u);
    const TSingleInstanceLock lock;
    EXPECT_TRUE(lock.Held());
}

TEST(SingleInstanceProcessTest, ShellLinesOfTheReadmeBringToFrontAndClose)
{
    QProcess running;
    StartHelper(running, {"instance"});
    ASSERT_EQ(ReadLine(running), "ready");
    // RunShell runs the README's tickora_send with the name of a relay setting.
    ASSERT_TRUE(RunShell("tickora_send ProgramSetFocus"));
    EXPECT_EQ(ReadLine(running), "setfocus");
    ASSERT_TRUE(RunShell("tickora_send ProgramClose"));
    EXPECT_EQ(ReadLine(running), "close");
    EXPECT_TRUE(running.waitForFinished(kTimeoutMs));
    EXPECT_EQ(running.exitCode(), 0);
}

// Something the user may not use in the relay folder's place, or a runtime folder that others may
// write into: a second start and the README's shell lines reach the running instance all the same,
// through the user's own folder in the temporary folder.
TEST(SingleInstanceProcessTest, SecondStartAndReadmeLinesReachTheInstanceWhateverTakesTheRelayFoldersPlace)
{
    struct TCase {
        std::string Name;
        bool NeedsRoot;
        std::function<bool(const QString&)> Spoil; // gets the runtime folder
    };
    std::vector<TCase> cases;
    // Each thing in the way is placed where the relay folder Tickora would be.
    for (const TInTheWay& thing : ThingsInTheWay())
        cases.push_back({thing.Name, thing.NeedsRoot,
                         [thing](const QString& ARuntime) { return thing.Make(ARuntime + "/Tickora"); }});
    // A runtime folder that others may write into is one more case.
    cases.push_back({"RuntimeFolderOpenToOthers", false, [](const QString& ARuntime) {
                         return ::chmod(QFile::encodeName(ARuntime).constData(), 0777) == 0;
                     }});
    for (const TCase& spoiled : cases) {
        SCOPED_TRACE(spoiled.Name);
        // Cases that need root are reported and skipped rather than failed.
        if (spoiled.NeedsRoot && ::getuid() != 0) {
            std::printf("%s left out: only root can make a folder of another user\n", spoiled.Name.c_str());
            continue;
        }
        const QString runtime = TestEnvironment::TempRoot() + "/runtime-" + QString::fromStdString(spoiled.Name);
        const QString tmp = TestEnvironment::TempRoot() + "/tmp-" + QString::fromStdString(spoiled.Name);
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(QDir().mkpath(tmp));
        // Made private first, so only the spoiling makes the folder unusable.
        ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
        ASSERT_TRUE(spoiled.Spoil(runtime));
        const TestEnvironment::TScopedEnv runtimeEnv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        const TestEnvironment::TScopedEnv tmpEnv("TMPDIR", QFile::encodeName(tmp));

        QProcess running;
        StartHelper(running, {"instance"});
        ASSERT_EQ(ReadLine(running), "ready");
        QProcess second;
        StartHelper(second, {"second-start"});
        EXPECT_EQ(ReadLine(second), "second");
        EXPECT_TRUE(second.waitForFinished(kTimeoutMs));
        // Anything after the second line would be a problem the second start reported.
        EXPECT_EQ(second.readAll(), QByteArray()) << "a problem was reported";
        EXPECT_EQ(ReadLine(running), "setfocus");
        // The README's shell lines reach the same instance through the fallback.
        ASSERT_TRUE(RunShell("tickora_send ProgramSetFocus"));
        EXPECT_EQ(ReadLine(running), "setfocus");
        ASSERT_TRUE(RunShell("tickora_send ProgramClose"));
        EXPECT_EQ(ReadLine(running), "close");
        EXPECT_TRUE(running.waitForFinished(kTimeoutMs));
    }
}

// When the relay cannot be written even there, the second start says why, naming the folder.
TEST(SingleInstanceProcessTest, SecondStartSaysWhyItCannotReachTheInstance)
{
    const QString tmp = TestEnvironment::TempRoot() + "/tmp";
    ASSERT_TRUE(QDir().mkpath(tmp));
    const TestEnvironment::TScopedEnv tmpEnv("TMPDIR", QFile::encodeName(tmp));
    // Takes the list's second entry and checks its name, so a reordered list fails here instead of
    // testing something else.
    const TInTheWay& file = ThingsInTheWay()[1];
    ASSERT_STREQ(file.Name, "AFile");
    // A plain file blocks both the relay folder and its fallback; the fallback's parent is made
    // first so the file can be placed there.
    ASSERT_TRUE(file.Make(RelayFolder()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(FallbackRelayFolder(tmp)).path()));
    ASSERT_TRUE(file.Make(FallbackRelayFolder(tmp)));

    const TSingleInstanceLock lock;
    ASSERT_TRUE(lock.Held());
    ASSERT_TRUE(PublishWindowCaption(u"Tickora V1.01"));
    QProcess second;
    StartHelper(second, {"second-start"});
    EXPECT_EQ(ReadLine(second), "second");
    // The line after second carries the problem text.
    const QString problem = ReadLine(second);
    EXPECT_TRUE(problem.startsWith(QString::fromUtf8("problem Tickora l\u00E4uft schon"))) << problem.toStdString();
    // The message names the fallback folder that could not be used.
    EXPECT_TRUE(problem.contains(FallbackRelayFolder(tmp))) << problem.toStdString();
    EXPECT_TRUE(second.waitForFinished(kTimeoutMs));
    // The second start leaves both blocking files as they were.
    EXPECT_TRUE(file.Unchanged(RelayFolder()));
    EXPECT_TRUE(file.Unchanged(FallbackRelayFolder(tmp)));
}

TEST(SingleInstanceProcessTest, CrashedInstanceLeavesNothingThatBlocksTheNextStart)
{
    QProcess running;
    StartHelper(running, {"instance"});
    ASSERT_EQ(ReadLine(running), "ready");
    // The live instance's caption is found before it is killed.
    EXPECT_NE(FindWindowByCaption(u"Tickora V1.01"), 0u);
    running.kill();
    ASSERT_TRUE(running.waitForFinished(kTimeoutMs));

    // Once the process is gone, its caption is no longer found.
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), 0u);
    const TSingleInstanceLock lock;
    EXPECT_TRUE(lock.Held());
    // The lock is free again, and the check lets a new start run.
    EXPECT_TRUE(SingleInstanceCheck(lock));
}

} // namespace
