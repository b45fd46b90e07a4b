// The relay watcher against the real relay folder: what a read relays to the main window, what it
// leaves behind, stale values at start, and commands dropped when the watcher or the window goes;
// and the command procedure it queues.
#include "RelayTestSupport.h"

#include "TestEnvironment.h"
#include "system/LxRegistryWatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <sys/syscall.h>

using namespace RelayTest;

namespace {

constexpr int kTimeoutMs = 10000;
// Idle reads come this often here, so that waiting for a read that began after a step is quick.
constexpr std::chrono::milliseconds kIdleRead{300};

bool WaitForReads(const TWatchRegistrySettings& AWatcher, int ACount)
{
    return QTest::qWaitFor([&] { return AWatcher.ReadCount() >= ACount; }, kTimeoutMs);
}

// Waits for the watcher to finish a read that began after this call, without running the main
// thread's queued calls.
bool WaitForAFreshReadWithoutEvents(const TWatchRegistrySettings& AWatcher)
{
    const int target = AWatcher.ReadCount() + 2;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (AWatcher.ReadCount() < target && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return AWatcher.ReadCount() >= target;
}

// Puts all AValues into the relay folder in one step, so that one read sees them together.
void StageValues(const std::map<QString, QByteArray>& AValues)
{
    const QString staging = TestEnvironment::TempRoot() + "/staging";
    ASSERT_TRUE(QDir().mkpath(staging));
    ASSERT_EQ(::chmod(QFile::encodeName(staging).constData(), 0700), 0);
    for (const auto& [name, bytes] : AValues) {
        QFile file(staging + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Finished long before they arrive together.
        ASSERT_TRUE(MakeOld(file.fileName()));
    }
    ASSERT_FALSE(QFileInfo::exists(RelayFolder()));
    ASSERT_TRUE(QDir().rename(staging, RelayFolder()));
}

struct TWatcherCase {
    const char* Name;
    std::map<QString, QByteArray> Values;
    QStringList Relayed;
    QStringList Left;
};

void PrintTo(const TWatcherCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class RelayWatcherCaseTest : public testing::TestWithParam<TWatcherCase> {};

TEST_P(RelayWatcherCaseTest, RelaysOneCommandPerRead)
{
    TRecordingReceiver receiver;
    TWatchRegistrySettings watcher(&receiver, "Tickora", nullptr, kIdleRead);
    ASSERT_TRUE(WaitForReads(watcher, 1));

    StageValues(GetParam().Values);
    ASSERT_TRUE(WaitForReads(watcher, watcher.ReadCount() + 2));
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(receiver.Calls, GetParam().Relayed);
    EXPECT_EQ(RelayEntries(), GetParam().Left);
    if (GetParam().Left.isEmpty()) {
        EXPECT_FALSE(QFileInfo::exists(RelayFolder()));
    }
    EXPECT_FALSE(receiver.OffMainThread);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RelayWatcherCaseTest,
    testing::Values(
        TWatcherCase{"SetFocusAndCloseTogether", {{"ProgramSetFocus", "1"}, {"ProgramClose", "1"}}, {"setfocus"}, {}},
        TWatcherCase{"AllThreeTogether",
                     {{"ProgramParameters", "  a|b \n"}, {"ProgramSetFocus", "1"}, {"ProgramClose", "1"}},
                     {"parameters a|b"},
                     {}},
        TWatcherCase{"CloseAlone", {{"ProgramClose", "ja"}}, {"close"}, {}},
        TWatcherCase{"AnyTextActs", {{"ProgramSetFocus", "0"}}, {"setfocus"}, {}},
        TWatcherCase{"EmptySetFocusRelaysNothing", {{"ProgramSetFocus", ""}}, {}, {}},
        TWatcherCase{"EmptySetFocusLetsCloseThrough", {{"ProgramSetFocus", ""}, {"ProgramClose", "1"}}, {"close"}, {}},
        TWatcherCase{"BlankParametersSendNothing", {{"ProgramParameters", "   "}}, {}, {}},
        TWatcherCase{"OtherValueKeepsTheFolder", {{"Fremd", "x"}, {"ProgramSetFocus", "1"}}, {"setfocus"}, {"Fremd"}},
        TWatcherCase{"ValueThatIsNotTextBlocksTheRead",
                     {{"ProgramSetFocus", QByteArray("\xFF", 1)}, {"ProgramClose", "1"}},
                     {},
                     {"ProgramClose", "ProgramSetFocus"}}),
    [](const testing::TestParamInfo<TWatcherCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(RunRegistryCommandTest, CallsTheReceiverForOneCommand)
{
    TRecordingReceiver receiver;
    RunRegistryCommand(&receiver, u"  a|b  ", u"", u"");
    RunRegistryCommand(&receiver, u"", u"1", u"");
    RunRegistryCommand(&receiver, u"", u"", u"1");
    RunRegistryCommand(&receiver, u"p", u"1", u"1");
    // Only blanks: trimmed to nothing, nothing is sent.
    RunRegistryCommand(&receiver, u"   ", u"", u"");
    RunRegistryCommand(&receiver, u"", u"", u"");
    EXPECT_EQ(receiver.Calls, (QStringList{"parameters a|b", "setfocus", "close", "parameters p"}));
    // A window that is gone drops the command.
    RunRegistryCommand(nullptr, u"", u"1", u"");
}

TEST(RelayWatcherTest, DiscardsValuesLeftFromAnEarlierRun)
{
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeRegistrySettings(u"alt", u"1", u"1")));
    TRecordingReceiver receiver;
    TWatchRegistrySettings watcher(&receiver, "Tickora", nullptr, kIdleRead);
    ASSERT_TRUE(WaitForReads(watcher, 1));
    EXPECT_FALSE(QFileInfo::exists(RelayFolder()));

    // A request written now is relayed, and it is the only thing relayed.
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeRegistrySettings(u"", u"", u"1")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !receiver.Calls.isEmpty(); }, kTimeoutMs));
    ASSERT_TRUE(WaitForReads(watcher, watcher.ReadCount() + 2));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(receiver.Calls, QStringList{"close"});
}

// The moment a running instance may be found: on the main thread, once what an earlier run left is
// gone, and without anybody waiting for it.
TEST(RelayWatcherTest, ReadyComesOnTheMainThreadOnceTheOldValuesAreGone)
{
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeRegistrySettings(u"alt", u"1", u"1")));
    TRecordingReceiver receiver;
    int ready = 0;
    bool oldValuesLeft = true;
    bool onMainThread = false;
    TWatchRegistrySettings watcher(&receiver, "Tickora", nullptr, kIdleRead, [&] {
        ++ready;
        oldValuesLeft = QFileInfo::exists(RelayFolder());
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    EXPECT_EQ(ready, 0) << "the constructor does not wait for the first read";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready > 0; }, kTimeoutMs));
    EXPECT_FALSE(oldValuesLeft);
    EXPECT_TRUE(onMainThread);

    // Once, however many reads follow.
    ASSERT_TRUE(WaitForReads(watcher, watcher.ReadCount() + 2));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(receiver.Calls.isEmpty());
}

TEST(RelayWatcherTest, ReadyThatHasNotRunGoesWithTheWatcher)
{
    TRecordingReceiver receiver;
    int ready = 0;
    auto watcher = std::make_unique<TWatchRegistrySettings>(&receiver, "Tickora", nullptr, kIdleRead,
                                                            [&] { ++ready; });
    ASSERT_TRUE(WaitForAFreshReadWithoutEvents(*watcher));
    watcher.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ready, 0);
}

TEST(RelayWatcherTest, RelaysRequestsOneAfterAnother)
{
    TRecordingReceiver receiver;
    TWatchRegistrySettings watcher(&receiver, "Tickora", nullptr, kIdleRead);
    ASSERT_TRUE(WaitForReads(watcher, 1));
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return receiver.Calls.size() == 1; }, kTimeoutMs));
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeRegistrySettings(u"/x", u"", u"")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return receiver.Calls.size() == 2; }, kTimeoutMs));
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeRegistrySettings(u"", u"", u"1")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return receiver.Calls.size() == 3; }, kTimeoutMs));
    EXPECT_EQ(receiver.Calls, (QStringList{"setfocus", "parameters /x", "close"}));
    EXPECT_FALSE(receiver.OffMainThread);
}

// Values written straight into the relay folder, not renamed into it, as a shell's
// "printf 1 > .../ProgramSetFocus" does: each is taken once its writer has closed it, also when a
// read comes while it is still empty.
TEST(RelayWatcherTest, ValuesWrittenInPlaceAreTakenOnceTheirWriterHasClosedThem)
{
    TRecordingReceiver receiver;
    TWatchRegistrySettings watcher(&receiver, "Tickora", nullptr, kIdleRead);
    ASSERT_TRUE(WaitForReads(watcher, 1));

    {
        ASSERT_TRUE(QDir().mkpath(RelayFolder()));
        QFile value(RelayFolder() + "/ProgramClose");
        ASSERT_TRUE(value.open(QIODevice::WriteOnly));
        // Another file arrives, and the watcher reads while the value is still empty.
        WriteValueFile("Fremd", "x");
        ASSERT_TRUE(WaitForReads(watcher, watcher.ReadCount() + 1));
        ASSERT_EQ(value.write("1"), 1);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return receiver.Calls == QStringList{"close"}; }, kTimeoutMs))
        << receiver.Calls.join(", ").toStdString();
    ASSERT_TRUE(QFile::remove(RelayFolder() + "/Fremd"));

    // As the shell writes them, one after the other, each time into a folder made anew.
    for (int i = 1; i <= 10; ++i) {
        QProcess shell;
        shell.start("/bin/sh", {"-c", "mkdir -p -m 700 \"$0\" && printf 1 > \"$0/ProgramSetFocus\"", RelayFolder()});
        ASSERT_TRUE(shell.waitForFinished(kTimeoutMs));
        ASSERT_EQ(shell.exitCode(), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return receiver.Calls.size() == 1 + i; }, kTimeoutMs))
            << "request " << i << " lost: " << receiver.Calls.join(", ").toStdString();
    }
    EXPECT_EQ(receiver.Calls.count("setfocus"), 10);
    EXPECT_FALSE(receiver.OffMainThread);
}

// A writer that holds its value open and writes it in parts: the reads that come meanwhile (for
// another file arriving, and the idle ones) leave it where it is; its close hands it over, once and
// whole.
TEST(RelayWatcherTest, AValueIsTakenOnlyOnceItsWriterHasClosedItAndWhole)
{
    TRecordingReceiver receiver;
    TWatchRegistrySettings watcher(&receiver, "Tickora", nullptr, kIdleRead);
    ASSERT_TRUE(WaitForReads(watcher, 1));
    ASSERT_TRUE(QDir().mkpath(RelayFolder()));
    QFile value(RelayFolder() + "/ProgramParameters");
    ASSERT_TRUE(value.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ASSERT_EQ(value.write("/eins"), 5);

    WriteValueFile("Fremd", "x");
    ASSERT_TRUE(WaitForReads(watcher, watcher.ReadCount() + 2));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(receiver.Calls.join(", ").toStdString(), "") << "taken before its writer was done";
    EXPECT_EQ(RelayEntries().join(", ").toStdString(), "Fremd, ProgramParameters");

    ASSERT_EQ(value.write(" zwei"), 5);
    value.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !receiver.Calls.isEmpty(); }, kTimeoutMs));
    ASSERT_TRUE(WaitForReads(watcher, watcher.ReadCount() + 2));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(receiver.Calls.join(", ").toStdString(), "parameters /eins zwei");
    EXPECT_EQ(RelayEntries().join(", ").toStdString(), "Fremd");
}

TEST(RelayWatcherTest, DestroyingTheWatcherDropsCommandsNotYetRun)
{
    TRecordingReceiver receiver;
    auto watcher = std::make_unique<TWatchRegistrySettings>(&receiver, "Tickora", nullptr, kIdleRead);
    ASSERT_TRUE(WaitForAFreshReadWithoutEvents(*watcher));
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
    ASSERT_TRUE(WaitForAFreshReadWithoutEvents(*watcher));
    // The value was taken and its command queued, but the main thread has not run it yet.
    ASSERT_FALSE(QFileInfo::exists(RelayFolder()));
    watcher.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(receiver.Calls.isEmpty());
}

TEST(RelayWatcherTest, CommandForAWindowThatIsGoneIsDropped)
{
    auto receiver = std::make_unique<TRecordingReceiver>();
    TWatchRegistrySettings watcher(receiver.get(), "Tickora", nullptr, kIdleRead);
    ASSERT_TRUE(WaitForAFreshReadWithoutEvents(watcher));
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
    ASSERT_TRUE(WaitForAFreshReadWithoutEvents(watcher));
    ASSERT_FALSE(QFileInfo::exists(RelayFolder()));
    // Running the queued command on a destroyed window would be caught by the sanitizers.
    receiver.reset();
    QCoreApplication::sendPostedEvents();
    SUCCEED();
}

TEST(RelayWatcherTest, StopsOnRequestWithoutTheOwnerWaitingAPoll)
{
    TRecordingReceiver receiver;
    TWatchRegistrySettings watcher(&receiver, "Tickora", nullptr, kIdleRead);
    ASSERT_TRUE(WaitForReads(watcher, 1));
    watcher.RequestStop();
    EXPECT_TRUE(watcher.wait(QDeadlineTimer(kTimeoutMs)));
    EXPECT_TRUE(watcher.isFinished());
    // Nothing is taken any more.
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
    const int reads = watcher.ReadCount();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(watcher.ReadCount(), reads);
    EXPECT_EQ(RelayEntries(), QStringList{"ProgramSetFocus"});
}

TEST(RelayWatcherTest, ReceiverWithoutTheRelayInterfaceGetsNothing)
{
    QObject plain;
    TWatchRegistrySettings watcher(&plain, "Tickora", nullptr, kIdleRead);
    ASSERT_TRUE(WaitForReads(watcher, 1));
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QFileInfo::exists(RelayFolder()); }, kTimeoutMs));
    QCoreApplication::sendPostedEvents();
}

// What the watcher's thread is doing, read from the system's own view of it: whether it is blocked
// in a wait for its files, and whether that wait has an end.
enum class TWatcherSleep { wsOther, wsUntilChange, wsWithDeadline };

TWatcherSleep WatcherSleep()
{
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::ifstream comm(("/proc/self/task/" + task + "/comm").toStdString());
        std::string name;
        if (!std::getline(comm, name) || name != "TickoraRelay")
            continue;
        // "<number> <arg1> <arg2> <arg3> ..." while blocked in a system call.
        std::ifstream syscall(("/proc/self/task/" + task + "/syscall").toStdString());
        long number = -1;
        std::string fds, count, timeout;
        if (!(syscall >> number >> fds >> count >> timeout))
            return TWatcherSleep::wsOther;
        const unsigned long long value = std::stoull(timeout, nullptr, 16);
        if (number == SYS_ppoll)
            return value == 0 ? TWatcherSleep::wsUntilChange : TWatcherSleep::wsWithDeadline;
#ifdef SYS_poll
        if (number == SYS_poll) // its timeout is an int: -1 waits without end
            return static_cast<int>(value) == -1 ? TWatcherSleep::wsUntilChange : TWatcherSleep::wsWithDeadline;
#endif
        return TWatcherSleep::wsOther;
    }
    return TWatcherSleep::wsOther;
}

bool WaitForSleep(TWatcherSleep AExpected)
{
    return QTest::qWaitFor([AExpected] { return WatcherSleep() == AExpected; }, kTimeoutMs);
}

// The program's watcher: at rest it sleeps until a value arrives, not for a while; only what a read
// leaves behind (a value that is no text) has it look again now and then, until that is gone.
TEST(RelayWatcherTest, AtRestTheProgramsWatcherSleepsUntilAValueArrives)
{
    TRecordingReceiver receiver;
    TWatchRegistrySettings watcher(&receiver, "Tickora", nullptr, TWatchRegistrySettings::kLongestWait);
    ASSERT_TRUE(WaitForReads(watcher, 1));
    EXPECT_TRUE(WaitForSleep(TWatcherSleep::wsUntilChange)) << "the idle watcher wakes by itself";

    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return receiver.Calls == QStringList{"setfocus"}; }, kTimeoutMs));
    EXPECT_TRUE(WaitForSleep(TWatcherSleep::wsUntilChange)) << "after a request";

    WriteValueFile("ProgramClose", QByteArray("\xFF", 1));
    EXPECT_TRUE(WaitForSleep(TWatcherSleep::wsWithDeadline)) << "a value that is no text announces nothing more";
    ASSERT_TRUE(QFile::remove(RelayFolder() + "/ProgramClose"));
    EXPECT_TRUE(WaitForSleep(TWatcherSleep::wsUntilChange)) << "once it is gone";
    EXPECT_FALSE(QFileInfo::exists(RelayFolder()));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(receiver.Calls, QStringList{"setfocus"});
}

// Something in the relay folder's place sends the values to the temporary folder; once it is gone
// they come to the runtime folder again, and the sleeping watcher must see them there too.
TEST(RelayWatcherTest, ValuesReachTheProgramsWatcherWhereverTheRelayFolderIs)
{
    const QString tmp = TestEnvironment::TempRoot() + "/tmp";
    ASSERT_TRUE(QDir().mkpath(tmp));
    const TestEnvironment::TScopedEnv tmpEnv("TMPDIR", QFile::encodeName(tmp));
    ASSERT_TRUE(QFile(RelayFolder()).open(QIODevice::WriteOnly)) << "a file in the relay folder's place";

    TRecordingReceiver receiver;
    TWatchRegistrySettings watcher(&receiver, "Tickora", nullptr, TWatchRegistrySettings::kLongestWait);
    ASSERT_TRUE(WaitForReads(watcher, 1));
    ASSERT_TRUE(WaitForSleep(TWatcherSleep::wsUntilChange));
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return receiver.Calls.size() == 1; }, kTimeoutMs)) << "in the temporary folder";

    ASSERT_TRUE(QFile::remove(RelayFolder()));
    ASSERT_TRUE(WaitForSleep(TWatcherSleep::wsUntilChange));
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeRegistrySettings(u"", u"", u"1")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return receiver.Calls.size() == 2; }, kTimeoutMs)) << "in the runtime folder";
    EXPECT_FALSE(QFileInfo::exists(RelayFolder()));
    EXPECT_EQ(receiver.Calls, (QStringList{"setfocus", "close"}));
}

} // namespace
