#include "TestEnvironment.h"

#include "screenreader/ScreenReaderDriverOrca.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

// The real speech-dispatcher on a socket of the test's own, with its placeholder output module
// playing into libao's null output: nothing is heard.
class TRealSpeechDispatcher {
public:
    explicit TRealSpeechDispatcher(const std::string& AFolder)
        : FSocketPath(AFolder + "/speechd.sock")
    {
        const std::string config = AFolder + "/speechd-config";
        mkdir(config.c_str(), 0700);
        mkdir((AFolder + "/speechd-log").c_str(), 0700);
        std::ofstream(config + "/speechd.conf") << "AddModule \"dummy\" \"sd_dummy\" \"\"\n"
                                                    "DefaultModule dummy\n"
                                                    "AudioOutputMethod \"libao\"\n";
        // libao reads its driver from the (private) home folder.
        std::ofstream(std::string(std::getenv("HOME")) + "/.libao") << "default_driver=null\n";
        std::vector<std::string> arguments = {"speech-dispatcher", "-s", "-t", "0", "-S", FSocketPath, "-C", config,
                                              "-L", AFolder + "/speechd-log"};
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (AFolder + "/speechd-output").c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int started = posix_spawnp(&FPid, "speech-dispatcher", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0)
            FPid = -1;
    }
    ~TRealSpeechDispatcher() { Kill(); }

    std::string Address() const { return "unix_socket:" + FSocketPath; }

    bool WaitUntilListening()
    {
        const auto deadline = TClock::now() + 20s;
        while (FPid > 0 && TClock::now() < deadline) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, FSocketPath.c_str(), sizeof(address.sun_path) - 1);
            const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const bool listening = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
            close(probe);
            if (listening)
                return true;
            if (waitpid(FPid, nullptr, WNOHANG) == FPid) {
                FPid = -1;
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    void Kill()
    {
        if (FPid <= 0)
            return;
        kill(FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
        FPid = -1;
        unlink(FSocketPath.c_str());
    }

private:
    std::string FSocketPath;
    pid_t FPid = -1;
};

// Polls briefly, for at most ALimit.
template <typename TPredicate>
bool Eventually(TPredicate APredicate, std::chrono::milliseconds ALimit = 10000ms)
{
    const auto deadline = TClock::now() + ALimit;
    while (!APredicate()) {
        if (TClock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// What the stand-in tests assume of Speech Dispatcher, tried against the real server: the driver
// connects, sets itself up, speaks, hears when its text begins and ends, interrupts and silences its
// own texts, and after the server was killed answers false at once and speaks again once a new
// server runs.
TEST(OrcaRealSpeechDispatcherTest, SpeaksThroughTheRealServerAndFollowsItsRestart)
{
    const std::string folder = TestEnvironment::TempRoot().toStdString();
    auto server = std::make_unique<TRealSpeechDispatcher>(folder);
    ASSERT_TRUE(server->WaitUntilListening()) << "speech-dispatcher did not start; see " << folder;
    setenv("SPEECHD_ADDRESS", server->Address().c_str(), 1);

    TScreenReaderDriverOrca::TOptions options;
    options.ReplyTimeout = 2s;
    TScreenReaderDriverOrca driver(u"Orca", true, true, options);
    EXPECT_TRUE(driver.Output(u"ZEITPLAN", false));
    // The server's begin and end notices reach the driver.
    EXPECT_TRUE(Eventually([&] { return driver.IsSpeaking(); }));
    EXPECT_TRUE(Eventually([&] { return !driver.IsSpeaking(); }));
    EXPECT_TRUE(driver.Speak(u"Lautstärke:", false));
    EXPECT_TRUE(driver.Speak(u"Schriftgröße (5 bis 35): 12", true));
    EXPECT_TRUE(driver.Silence());

    server->Kill();
    const auto start = TClock::now();
    EXPECT_FALSE(driver.Speak(u"ZEITPLAN", false));
    EXPECT_FALSE(driver.IsSpeaking());
    EXPECT_LT(TClock::now() - start, options.ReplyTimeout);

    server = std::make_unique<TRealSpeechDispatcher>(folder);
    ASSERT_TRUE(server->WaitUntilListening());
    EXPECT_TRUE(driver.Speak(u"ZEITPLAN", false));
}

} // namespace
