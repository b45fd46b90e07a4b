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

#include <functional>
#include <memory>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

using namespace RelayTest;

namespace {

constexpr int kTimeoutMs = 20000;

QString CaptionFolder()
{
    return RuntimeFolder() + "/Tickora-windows";
}

// Ends a helper that waits for its stdin to close.
void EndHelper(QProcess& AHelper)
{
    AHelper.closeWriteChannel();
    EXPECT_TRUE(AHelper.waitForFinished(kTimeoutMs));
    EXPECT_EQ(AHelper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(AHelper.exitCode(), 0);
}

// The shell lines of the README for other programs: each value is written to a temporary file
// beside it and renamed, so that Tickora never sees half of it.
const char kShellRelay[] = R"sh(
relay="${XDG_RUNTIME_DIR:-${TMPDIR:-/tmp}/runtime-$(id -u)}/Tickora"
tickora_send() {
  for attempt in 1 2 3 4 5; do
    mkdir -p -m 700 "$relay" && printf 1 > "$relay/.$1.$$" && break
  done 2>/dev/null
  mv -f "$relay/.$1.$$" "$relay/$1"
}
)sh";

bool RunShell(const QString& ACommand)
{
    QProcess shell;
    shell.start("/bin/sh", {"-c", QString::fromUtf8(kShellRelay) + ACommand});
    return shell.waitForFinished(kTimeoutMs) && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
}

TEST(SingleInstanceTest, SecondLockInTheSameSessionSeesTheFirst)
{
    auto first = std::make_unique<TSingleInstanceLock>();
    EXPECT_TRUE(first->Held());
    EXPECT_FALSE(first->AlreadyExisted());
    EXPECT_TRUE(QFileInfo::exists(RuntimeFolder() + "/Tickora V1.01.lock"));
    {
        const TSingleInstanceLock second;
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.AlreadyExisted());
        EXPECT_FALSE(SingleInstanceCheck(second));
        // Another name is another lock.
        const TSingleInstanceLock other(u"Anderes Programm");
        EXPECT_TRUE(other.Held());
    }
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
    const auto foreign = [](const QString& APath) {
        // Root may give the folder away; anyone else makes it one they cannot open.
        return ::chown(QFile::encodeName(APath).constData(), 65534, 65534) == 0
            || ::chmod(QFile::encodeName(APath).constData(), 0) == 0;
    };
    const auto openToOthers = [](const QString& APath) {
        return ::chmod(QFile::encodeName(APath).constData(), 0777) == 0;
    };
    const auto missing = [](const QString& APath) { return QDir(APath).removeRecursively(); };
    const std::pair<const char*, std::function<bool(const QString&)>> cases[] = {
        {"another user's", foreign}, {"open to others", openToOthers}, {"missing", missing}};
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        const QString runtime = root + "/runtime-" + name;
        const QString tmp = root + "/tmp-" + name;
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(QDir().mkpath(tmp));
        ASSERT_TRUE(spoil(runtime));
        const TestEnvironment::TScopedEnv runtimeEnv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        const TestEnvironment::TScopedEnv tmpEnv("TMPDIR", QFile::encodeName(tmp));
        const QString fallback = tmp + "/runtime-" + QString::number(::getuid());

        auto first = std::make_unique<TSingleInstanceLock>();
        EXPECT_TRUE(first->Held());
        EXPECT_TRUE(QFileInfo::exists(fallback + "/Tickora V1.01.lock"));
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(fallback).constData(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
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
        ASSERT_TRUE(PublishWindowCaption(u"Tickora V1.01"));
        EXPECT_NE(FindWindowByCaption(u"Tickora V1.01"), 0u);
        WithdrawWindowCaption();
        first.reset();
        const TSingleInstanceLock third;
        EXPECT_TRUE(third.Held());
    }
}

TEST(SingleInstanceTest, UnusableLockNameLetsTheProgramRun)
{
    const TSingleInstanceLock lock(u"../ausserhalb");
    EXPECT_FALSE(lock.Held());
    EXPECT_FALSE(lock.AlreadyExisted());
    EXPECT_TRUE(SingleInstanceCheck(lock));
    EXPECT_FALSE(QFileInfo::exists(TestEnvironment::TempRoot() + "/ausserhalb.lock"));
}

TEST(WindowLookupTest, FindsThePublishedCaptionUntilItIsWithdrawn)
{
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), 0u);
    ASSERT_TRUE(PublishWindowCaption(u"Zeitplan - Tickora V1.01"));
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), static_cast<std::uintptr_t>(::getpid()));
    EXPECT_EQ(FindWindowByCaption(u"Zeitplan"), 0u);

    ASSERT_TRUE(PublishWindowCaption(u"Tickora V1.01 - Hilfe"));
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), 0u);
    ASSERT_TRUE(PublishWindowCaption(u"Tickora V1.01"));
    EXPECT_NE(FindWindowByCaption(u"Tickora V1.01"), 0u);

    WithdrawWindowCaption();
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), 0u);
}

TEST(WindowLookupTest, CaptionIsReadOnlyUpToItsFirst259Characters)
{
    ASSERT_TRUE(PublishWindowCaption(std::u16string(246, u'x') + u"Tickora V1.01"));
    EXPECT_NE(FindWindowByCaption(u"Tickora V1.01"), 0u);
    ASSERT_TRUE(PublishWindowCaption(std::u16string(247, u'x') + u"Tickora V1.01"));
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), 0u);
    EXPECT_NE(FindWindowByCaption(u"Tickora V1.0"), 0u);
}

TEST(WindowLookupTest, IgnoresCaptionsOfEndedProcessesAndLinks)
{
    // The id of a process that has ended.
    QProcess helper;
    StartHelper(helper, {"second-start"});
    ASSERT_TRUE(helper.waitForStarted(kTimeoutMs));
    const qint64 ended = helper.processId();
    ASSERT_TRUE(helper.waitForFinished(kTimeoutMs));

    ASSERT_TRUE(PublishWindowCaption(u"etwas anderes"));
    const QString stale = CaptionFolder() + "/" + QString::number(ended);
    {
        QFile file(stale);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Tickora V1.01");
    }
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), 0u);
    EXPECT_FALSE(QFileInfo::exists(stale));

    // A link in our own name is not followed.
    const QString outside = TestEnvironment::TempRoot() + "/caption.txt";
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Tickora V1.01");
    }
    const QString own = CaptionFolder() + "/" + QString::number(::getpid());
    ASSERT_TRUE(QFile::remove(own));
    ASSERT_TRUE(QFile::link(outside, own));
    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), 0u);
    EXPECT_TRUE(QFileInfo::exists(outside));
}

TEST(SingleInstanceProcessTest, OwnCommandLineIsHandedOverTrimmedAndJoined)
{
    // The helper's first parameter, its mode, is part of its command line too.
    QProcess program;
    StartHelper(program, {"parameters", " a b ", "", "\tc"});
    EXPECT_EQ(ReadLine(program), "[parameters|a b|c]");
    EXPECT_TRUE(program.waitForFinished(kTimeoutMs));
    StartHelper(program, {"parameters", "x", "  "});
    EXPECT_EQ(ReadLine(program), "[parameters|x|]");
    EXPECT_TRUE(program.waitForFinished(kTimeoutMs));
}

TEST(SingleInstanceProcessTest, KilledHolderFreesTheLock)
{
    QProcess holder;
    StartHelper(holder, {"hold"});
    ASSERT_EQ(ReadLine(holder), "held");
    {
        const TSingleInstanceLock lock;
        EXPECT_TRUE(lock.AlreadyExisted());
    }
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
    ASSERT_EQ(ReadLine(other), "busy");
    // The lock goes with this process's release, although a program it started still runs.
    lock.reset();
    EXPECT_EQ(other.state(), QProcess::Running);
    const TSingleInstanceLock again;
    EXPECT_TRUE(again.Held());
    EndHelper(other);
}

TEST(SingleInstanceProcessTest, SecondStartBringsTheRunningWindowToTheFront)
{
    const TSingleInstanceLock lock;
    ASSERT_TRUE(lock.Held());
    TRecordingReceiver window;
    ASSERT_TRUE(PublishWindowCaption(u"Tickora V1.01"));
    TWatchRegistrySettings watcher(&window, "Tickora");
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.ReadCount() >= 1; }, kTimeoutMs));

    QProcess second;
    StartHelper(second, {"second-start", "/systemstartup"});
    EXPECT_EQ(ReadLine(second), "second");
    EXPECT_TRUE(second.waitForFinished(kTimeoutMs));
    EXPECT_EQ(second.exitCode(), 0);
    // The second start's command line is not handed over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Calls.isEmpty(); }, kTimeoutMs));
    EXPECT_EQ(window.Calls, QStringList{"setfocus"});
}

TEST(SingleInstanceProcessTest, SecondStartWritesNothingWhileNoWindowExists)
{
    const TSingleInstanceLock lock;
    ASSERT_TRUE(lock.Held());
    QProcess second;
    StartHelper(second, {"second-start"});
    EXPECT_EQ(ReadLine(second), "second");
    EXPECT_TRUE(second.waitForFinished(kTimeoutMs));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(RelayFolder()));
}

TEST(SingleInstanceProcessTest, RunningInstanceInAnotherProcessObeysTheRelay)
{
    QProcess running;
    StartHelper(running, {"instance"});
    ASSERT_EQ(ReadLine(running), "ready");

    // A second start from here.
    {
        const TSingleInstanceLock lock;
        EXPECT_FALSE(SingleInstanceCheck(lock));
    }
    EXPECT_EQ(ReadLine(running), "setfocus");
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeRegistrySettings(u"/x | y", u"", u"")));
    EXPECT_EQ(ReadLine(running), "parameters /x | y");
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
    ASSERT_TRUE(RunShell("tickora_send ProgramSetFocus"));
    EXPECT_EQ(ReadLine(running), "setfocus");
    ASSERT_TRUE(RunShell("tickora_send ProgramClose"));
    EXPECT_EQ(ReadLine(running), "close");
    EXPECT_TRUE(running.waitForFinished(kTimeoutMs));
    EXPECT_EQ(running.exitCode(), 0);
}

TEST(SingleInstanceProcessTest, CrashedInstanceLeavesNothingThatBlocksTheNextStart)
{
    QProcess running;
    StartHelper(running, {"instance"});
    ASSERT_EQ(ReadLine(running), "ready");
    EXPECT_NE(FindWindowByCaption(u"Tickora V1.01"), 0u);
    running.kill();
    ASSERT_TRUE(running.waitForFinished(kTimeoutMs));

    EXPECT_EQ(FindWindowByCaption(u"Tickora V1.01"), 0u);
    const TSingleInstanceLock lock;
    EXPECT_TRUE(lock.Held());
    EXPECT_TRUE(SingleInstanceCheck(lock));
}

} // namespace
