/*
 * Drives TScreenReaderDriverOrca's detection against a private dbus-daemon and processes the tests
 * start, never the user's own session. The driver reads time from the fixture's Now through its
 * Now option. A test therefore decides when a cached answer expires by adding to Now rather than
 * by sleeping, while Timed measures real elapsed time. SetUp clears DBUS_SESSION_BUS_ADDRESS and
 * StartBus sets it to a new bus, which is how a test makes a bus appear. The last tests call
 * OrcaProcessRuns directly over a process folder written case by case.
 */
#include "OrcaTestSupport.h"
#include "TestEnvironment.h"

#include "screenreader/OrcaProcess.h"
#include "screenreader/ScreenReaderDriverOrca.h"

#include <gtest/gtest.h>

#include <systemd/sd-bus.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace OrcaTestSupport;
using TClock = std::chrono::steady_clock;

// The driver's limit on waiting for a bus reply; the timing tests bound elapsed time by it.
constexpr auto ReplyTimeout = 300ms;

// Orca's detection with a clock of the test's own, against a private session bus and processes the
// test starts. Every test starts with no session bus at all.
class OrcaDetectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A real process of this user would make every false expectation fail, so the whole test
        // is skipped instead.
        if (RealOrcaRuns())
            GTEST_SKIP() << "a real Orca of this user runs";
        Folder = TestEnvironment::TempRoot().toStdString();
        // With the variable unset the driver has no session bus to find until a test calls
        // StartBus.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    std::unique_ptr<TScreenReaderDriverOrca> Driver()
    {
        TScreenReaderDriverOrca::TOptions options;
        options.ReplyTimeout = ReplyTimeout;
        // Captures this rather than a copy of Now, so every later change to Now reaches the
        // driver.
        options.Now = [this] { return Now; };
        return std::make_unique<TScreenReaderDriverOrca>(u"Orca", true, true, options);
    }

    std::unique_ptr<TPrivateSessionBus> StartBus()
    {
        auto bus = std::make_unique<TPrivateSessionBus>(Folder);
        // Overwrites the variable, so a bus started again later replaces the old address.
        setenv("DBUS_SESSION_BUS_ADDRESS", bus->Address().c_str(), 1);
        return bus;
    }

    // Past the time a detection's answer is reused.
    void NextSecond() { Now += 1001ms; }

    // Uses the real steady clock, since Now only moves when a test adds to it.
    template <typename TCall>
    static std::chrono::milliseconds Timed(TCall ACall)
    {
        const auto start = TClock::now();
        ACall();
        return std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - start);
    }

    // Temporary root holding the bus socket, its config and services folder, and the orca link.
    std::string Folder;
    TClock::time_point Now = TClock::now();
};

TEST_F(OrcaDetectionTest, NothingRunningAnswersFalseWithOrWithoutASessionBus)
{
    auto driver = Driver();
    EXPECT_FALSE(driver->IsActive()) << "no session bus";

    auto bus = StartBus();
    NextSecond();
    EXPECT_FALSE(driver->IsActive()) << "a session bus without accessibility launcher";

    TA11yLauncherStandIn launcher(bus->Address(), false);
    NextSecond();
    EXPECT_FALSE(driver->IsActive()) << "the launcher's flag is off";
    // One answer: only the third detection could reach the launcher, which existed from then on.
    EXPECT_EQ(launcher.Answers(), 1);
}

TEST_F(OrcaDetectionTest, LauncherFlagMakesOrcaActiveAndIsAskedAtMostOnceASecond)
{
    auto bus = StartBus();
    TA11yLauncherStandIn launcher(bus->Address(), true);
    auto driver = Driver();
    EXPECT_TRUE(driver->IsActive());
    // The flag changes without time moving, so a true that survives the loop must come from the
    // cached answer.
    launcher.SetScreenReaderEnabled(false);
    // Fifty steps of 10 ms add up to 500 ms, still within the second the first answer is kept.
    for (int i = 0; i < 50; ++i) {
        Now += 10ms;
        EXPECT_TRUE(driver->IsActive()) << "the answer is reused within a second";
    }
    EXPECT_EQ(launcher.Answers(), 1);
    NextSecond();
    EXPECT_FALSE(driver->IsActive());
    launcher.SetScreenReaderEnabled(true);
    NextSecond();
    EXPECT_TRUE(driver->IsActive());
    // Asked at the first detection and after each of the two NextSecond calls: 1 + 2 = 3.
    EXPECT_EQ(launcher.Answers(), 3);
}

// The launcher is only asked where it runs: asking never has the bus start it.
TEST_F(OrcaDetectionTest, AskingNeverStartsTheLauncher)
{
    auto bus = StartBus();
    const std::string marker = Folder + "/launcher-started";
    // A service file whose activation would run touch and create the marker, so the marker tells
    // whether the bus was made to start the launcher.
    std::ofstream(bus->ServiceFolder() + "/org.a11y.Bus.service")
        << "[D-BUS Service]\nName=org.a11y.Bus\nExec=/usr/bin/touch " << marker << "\n";
    auto driver = Driver();
    EXPECT_FALSE(driver->IsActive());
    EXPECT_FALSE(std::filesystem::exists(marker));

    // The bus does start it for a caller that allows that.
    sd_bus* caller = nullptr;
    sd_bus_message* call = nullptr;
    ASSERT_GE(sd_bus_new(&caller), 0);
    ASSERT_GE(sd_bus_set_address(caller, bus->Address().c_str()), 0);
    ASSERT_GE(sd_bus_set_bus_client(caller, 1), 0);
    ASSERT_GE(sd_bus_start(caller), 0);
    // A plain sd-bus call with default flags lets the bus activate the service; this shows the
    // service file works, so the earlier absence of the marker means something.
    ASSERT_GE(sd_bus_message_new_method_call(caller, &call, "org.a11y.Bus", "/org/a11y/bus",
                                             "org.freedesktop.DBus.Properties", "Get"),
              0);
    ASSERT_GE(sd_bus_message_append(call, "ss", "org.a11y.Status", "ScreenReaderEnabled"), 0);
    ASSERT_GE(sd_bus_send(caller, call, nullptr), 0);
    sd_bus_message_unref(call);
    const auto deadline = TClock::now() + 10s;
    // Pumps the connection until the marker appears or ten real seconds pass; sd_bus_wait's limit
    // is in microseconds, so 10 ms here.
    while (!std::filesystem::exists(marker) && TClock::now() < deadline) {
        sd_bus_process(caller, nullptr);
        sd_bus_wait(caller, 10000);
    }
    sd_bus_close_unref(caller);
    EXPECT_TRUE(std::filesystem::exists(marker));
}

TEST_F(OrcaDetectionTest, HangingLauncherCostsOneTimeoutAndIsHeardAgainWhenItAnswers)
{
    auto bus = StartBus();
    TA11yLauncherStandIn launcher(bus->Address(), true);
    // From now on the launcher thread leaves incoming calls unread, so the first detection has to
    // wait out the whole ReplyTimeout.
    launcher.Hang();
    auto driver = Driver();
    const auto first = Timed([&] { EXPECT_FALSE(driver->IsActive()); });
    // 10 ms of slack below and two seconds above allow for timer and scheduler jitter.
    EXPECT_GE(first, ReplyTimeout - 10ms);
    EXPECT_LT(first, ReplyTimeout + 2000ms);
    // Each later detection, a second apart, must return before ReplyTimeout, so the driver does
    // not wait again on a launcher that still hangs.
    for (int i = 0; i < 10; ++i) {
        NextSecond();
        EXPECT_LT(Timed([&] { EXPECT_FALSE(driver->IsActive()); }), ReplyTimeout) << "detection " << i;
    }

    launcher.Resume();
    bool active = false;
    const auto deadline = TClock::now() + 5s;
    // Runs against a real five-second deadline: each round moves Now past the cache and sleeps 10
    // ms of real time, so the resumed launcher thread can answer the calls queued during the hang.
    while (!active && TClock::now() < deadline) {
        NextSecond();
        active = driver->IsActive();
        if (!active)
            std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(active);
}

TEST_F(OrcaDetectionTest, BusThatWentAwayIsConnectedAgainWhenItIsBack)
{
    auto bus = StartBus();
    auto launcher = std::make_unique<TA11yLauncherStandIn>(bus->Address(), true);
    auto driver = Driver();
    EXPECT_TRUE(driver->IsActive());
    // The launcher goes first, while its bus still runs; Stop then kills the daemon.
    launcher.reset();
    bus->Stop();
    NextSecond();
    // With the daemon gone the detection must fail at once, not after a reply timeout.
    EXPECT_LT(Timed([&] { EXPECT_FALSE(driver->IsActive()); }), ReplyTimeout);

    bus.reset();
    // The killed daemon left its socket file behind; removing it lets the new daemon listen at the
    // same path, so the address the driver last saw is valid again.
    unlink((Folder + "/bus").c_str());
    bus = StartBus();
    TA11yLauncherStandIn again(bus->Address(), true);
    NextSecond();
    EXPECT_TRUE(driver->IsActive());
}

TEST_F(OrcaDetectionTest, ProcessNamedOrcaMakesOrcaActiveUntilItEnds)
{
    // The second pass leaves the killed process a zombie, which must count as ended just like a
    // collected one.
    for (bool reaped : {true, false}) {
        SCOPED_TRACE(reaped ? "ended and collected" : "ended, still a zombie");
        // A fresh driver in each pass starts without a cached answer.
        auto driver = Driver();
        EXPECT_FALSE(driver->IsActive());
        // Started after the false answer was cached, so the driver only sees it once NextSecond
        // moves past that answer.
        TOrcaProcess orca(Folder);
        NextSecond();
        EXPECT_TRUE(driver->IsActive());
        orca.Kill(reaped);
        EXPECT_TRUE(driver->IsActive()) << "reused within the second";
        NextSecond();
        EXPECT_FALSE(driver->IsActive());
    }
}

// The process scan over a process folder of the test's own.
struct TProcessCase {
    // Used as the test's name and as its printed parameter.
    const char* Name;
    // Written as the process's stat file.
    std::string Stat;
    std::string CommandLine; // arguments separated by '\0'
    // True gives the process folder to another user id.
    bool OtherUser;
    bool Expected;
};

// Lets gtest print a case by its name rather than its bytes.
void PrintTo(const TProcessCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class OrcaProcessScanTest : public testing::TestWithParam<TProcessCase> {};

TEST_P(OrcaProcessScanTest, FindsOnlyALiveOrcaOfThisUser)
{
    // 4242 is the folder named by every case's stat line.
    const std::string proc = TestEnvironment::TempRoot().toStdString() + "/proc";
    const std::string process = proc + "/4242";
    std::filesystem::create_directories(process);
    std::filesystem::create_directories(proc + "/self");
    std::ofstream(proc + "/self/stat") << "1 (orca) S 0";
    std::ofstream(process + "/stat") << GetParam().Stat;
    std::ofstream(process + "/cmdline") << GetParam().CommandLine;
    if (GetParam().OtherUser) {
        // Only the folder is given to another user and its files stay this user's, so the expected
        // false shows the scan judges ownership by the process folder itself.
        ASSERT_EQ(chown(process.c_str(), getuid() + 1, getgid()), 0) << "run as root or with CAP_CHOWN";
    }
    // The folder is passed in place of the scan's default.
    EXPECT_EQ(OrcaProcessRuns(getuid(), proc), GetParam().Expected);
}

using namespace std::string_literals;

// Worked cases: state D counts as alive while Z and X do not. A python interpreter counts when its
// script argument is /usr/bin/orca, even after an option such as -OO, but not when the script is
// orca-helper and orca only follows later. A name that merely contains (orca), another user's
// process and an empty stat all answer false.
INSTANTIATE_TEST_SUITE_P(
    Processes, OrcaProcessScanTest,
    testing::Values(TProcessCase{"Orca", "4242 (orca) S 1 4242", "orca\0"s, false, true},
                    TProcessCase{"OrcaSleeping", "4242 (orca) D 1 4242", "/usr/bin/orca\0--replace\0"s, false, true},
                    TProcessCase{"OrcaScriptOfPython", "4242 (python3) S 1", "/usr/bin/python3\0/usr/bin/orca\0"s, false, true},
                    TProcessCase{"OrcaScriptWithOptions", "4242 (python3.11) S 1", "python3\0-OO\0/usr/bin/orca\0--debug\0"s,
                                 false, true},
                    TProcessCase{"OtherPythonScript", "4242 (python3) S 1", "python3\0/usr/bin/orca-helper\0orca\0"s, false,
                                 false},
                    TProcessCase{"Zombie", "4242 (orca) Z 1", ""s, false, false},
                    TProcessCase{"Dead", "4242 (orca) X 1", ""s, false, false},
                    TProcessCase{"OtherName", "4242 (orcas) S 1", "orcas\0"s, false, false},
                    TProcessCase{"NameWithParentheses", "4242 (x) (orca) S 1", "x\0"s, false, false},
                    TProcessCase{"OtherUsersOrca", "4242 (orca) S 1", "orca\0"s, true, false},
                    TProcessCase{"Unreadable", "", ""s, false, false}),
    [](const testing::TestParamInfo<TProcessCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(OrcaProcessFolderTest, MissingProcessFolderAnswersFalse)
{
    // A folder that does not exist answers false rather than failing.
    EXPECT_FALSE(OrcaProcessRuns(getuid(), TestEnvironment::TempRoot().toStdString() + "/none"));
}

} // namespace
