// The relay watcher's sleep: it must end when a value arrives, whether the store folder already
// exists or is made by the writer, and at once on a wake; otherwise it lasts its longest wait.
#include "RelayTestSupport.h"

#include "TestEnvironment.h"
#include "system/LxRegistry.h"
#include "system/RelayWake.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Long enough that a wait ending by its own time is told apart from one ended by a change, even on a
// loaded machine.
constexpr auto kLongWait = 20s;

// Waits in another thread and answers how long the wait took.
std::future<Clock::duration> WaitInBackground(TRelayWake& AWake)
{
    return std::async(std::launch::async, [&AWake] {
        const auto start = Clock::now();
        AWake.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kLongWait), 100ms);
        return Clock::now() - start;
    });
}

TEST(RelayWake, ChangesAreReportedHere)
{
    TRelayWake wake(u"Tickora");
    EXPECT_TRUE(wake.ReportsChanges());
}

TEST(RelayWake, AValueArrivingEndsTheWaitWhetherOrNotTheFolderExisted)
{
    for (const bool folderExists : {false, true}) {
        if (folderExists) {
            // An empty store folder, as a writer leaves it between making it and renaming its value in.
            const auto folder = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "Tickora";
            ASSERT_TRUE(std::filesystem::create_directory(folder));
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        }
        TRelayWake wake(u"Tickora");
        auto waited = WaitInBackground(wake);
        ASSERT_EQ(waited.wait_for(200ms), std::future_status::timeout) << "the wait ended with nothing written";
        ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
        ASSERT_EQ(waited.wait_for(kLongWait / 2), std::future_status::ready) << "folder existed: " << folderExists;
        EXPECT_LT(waited.get(), kLongWait / 2);
        TRegistrySettings taken;
        EXPECT_TRUE(ReadRegistrySettings(u"Tickora", taken));
    }
}

// A file in the relay folder's place: the values go to the private folder in the temporary folder,
// and the wait watches that one.
TEST(RelayWake, AValueArrivingInThePrivateFolderOfTheTemporaryFolderEndsTheWait)
{
    const QString tmp = TestEnvironment::TempRoot() + "/tmp";
    ASSERT_TRUE(QDir().mkpath(tmp));
    const TestEnvironment::TScopedEnv tmpEnv("TMPDIR", QFile::encodeName(tmp));
    ASSERT_TRUE(RelayTest::ThingsInTheWay()[1].Make(RelayTest::RelayFolder()));
    TRelayWake wake(u"Tickora");
    auto waited = WaitInBackground(wake);
    ASSERT_EQ(waited.wait_for(200ms), std::future_status::timeout) << "the wait ended with nothing written";
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
    ASSERT_EQ(waited.wait_for(kLongWait / 2), std::future_status::ready);
    EXPECT_TRUE(QFileInfo::exists(RelayTest::FallbackRelayFolder(tmp) + "/ProgramSetFocus"));
}

TEST(RelayWake, TheWatchersOwnReadOfABlockingValueDoesNotWakeItAgain)
{
    // A value that is not text stays in place and blocks the relay; each read renames it aside and
    // back. Those renames must not end the next wait, or the watcher reads without pause.
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
    const auto folder = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "Tickora";
    {
        std::ofstream blocking(folder / "ProgramClose", std::ios::binary);
        blocking << '\xFF';
    }
    TRelayWake wake(u"Tickora");
    TRegistrySettings taken;
    EXPECT_FALSE(ReadRegistrySettings(u"Tickora", taken));
    EXPECT_TRUE(std::filesystem::exists(folder / "ProgramClose"));
    wake.ForgetChanges();
    auto waited = WaitInBackground(wake);
    EXPECT_EQ(waited.wait_for(300ms), std::future_status::timeout) << "woken by its own read";
    wake.Wake();
    waited.wait();
}

// A writer that closes its value while the watcher reads (after its wait, before it forgets the
// changes of its read) may have been passed over as still being written: the next wait ends at once.
TEST(RelayWake, AWriterClosingDuringTheReadEndsTheNextWaitAtOnce)
{
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
    const auto folder = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "Tickora";
    TRelayWake wake(u"Tickora");
    {
        std::ofstream value(folder / "ProgramClose", std::ios::binary);
        value << '1';
    }
    wake.ForgetChanges();
    auto waited = WaitInBackground(wake);
    ASSERT_EQ(waited.wait_for(kLongWait / 2), std::future_status::ready);
    EXPECT_LT(waited.get(), kLongWait / 2);
    // Once only.
    wake.ForgetChanges();
    auto idle = WaitInBackground(wake);
    EXPECT_EQ(idle.wait_for(300ms), std::future_status::timeout);
    wake.Wake();
    idle.wait();
}

// A writer writes its value beside the store's values and renames it into place. Its close wakes the
// watcher, whose read may come before the rename and find nothing; the rename then lands during the
// read, among the changes the read drops as its own. It is the only sign of the value: the next wait
// ends at once.
TEST(RelayWake, AValueRenamedIntoPlaceDuringTheReadEndsTheNextWaitAtOnce)
{
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
    const auto folder = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "Tickora";
    TRelayWake wake(u"Tickora");
    {
        std::ofstream value(folder / ".write.ProgramClose.1.1", std::ios::binary);
        value << '1';
    }
    auto woken = WaitInBackground(wake);
    ASSERT_EQ(woken.wait_for(kLongWait / 2), std::future_status::ready) << "the writer's close went unnoticed";
    TRegistrySettings taken;
    EXPECT_TRUE(ReadRegistrySettings(u"Tickora", taken));
    EXPECT_TRUE(taken.Close.empty()) << "read before the rename";
    std::filesystem::rename(folder / ".write.ProgramClose.1.1", folder / "ProgramClose");
    wake.ForgetChanges();

    auto waited = WaitInBackground(wake);
    const bool ended = waited.wait_for(kLongWait / 2) == std::future_status::ready;
    if (!ended)
        wake.Wake();
    ASSERT_TRUE(ended) << "the value renamed in during the read went unnoticed";
    EXPECT_TRUE(ReadRegistrySettings(u"Tickora", taken));
    EXPECT_EQ(taken.Close, u"1");
}

// A writer that makes the relay folder with its value inside while the watcher reads: the folder's
// coming is dropped with the read's own changes, and nothing else will announce the value. A wait
// without end must still end soon.
TEST(RelayWake, AFolderMadeWithItsValueDuringTheReadEndsTheNextWaitSoon)
{
    TRelayWake wake(u"Tickora");
    ASSERT_TRUE(WriteRegistrySettings(u"Tickora", MakeSetFocusSettings(u"")));
    wake.ForgetChanges();
    auto waited = std::async(std::launch::async, [&wake] { wake.Wait(TRelayWake::kForever, 100ms); });
    const bool ended = waited.wait_for(kLongWait / 2) == std::future_status::ready;
    if (!ended)
        wake.Wake();
    ASSERT_TRUE(ended);
    EXPECT_TRUE(wake.StoreLeftOver()) << "the value waits in the folder";
    // Read, the folder is gone, and nothing is left over for the next wait.
    TRegistrySettings taken;
    EXPECT_TRUE(ReadRegistrySettings(u"Tickora", taken));
    wake.ForgetChanges();
    EXPECT_FALSE(wake.StoreLeftOver());
    auto idle = std::async(std::launch::async, [&wake] { wake.Wait(TRelayWake::kForever, 100ms); });
    EXPECT_EQ(idle.wait_for(300ms), std::future_status::timeout);
    wake.Wake();
    idle.wait();
}

TEST(RelayWake, WakeEndsTheRunningWaitAndEveryLaterOne)
{
    TRelayWake wake(u"Tickora");
    auto waited = WaitInBackground(wake);
    ASSERT_EQ(waited.wait_for(200ms), std::future_status::timeout);
    wake.Wake();
    ASSERT_EQ(waited.wait_for(kLongWait / 2), std::future_status::ready);
    const auto start = Clock::now();
    wake.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kLongWait), 100ms);
    EXPECT_LT(Clock::now() - start, kLongWait / 2);
}

} // namespace
