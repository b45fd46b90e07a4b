#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// What the Orca tests run of their own, each inside the test's temporary folder: a private session
// bus, a stand-in accessibility bus launcher on it, and a process named orca. Nothing here touches
// the real user's session.
namespace OrcaTestSupport {

// A dbus-daemon of the test's own, with a folder of service files it could start on request.
class TPrivateSessionBus {
public:
    explicit TPrivateSessionBus(const std::string& AFolder);
    ~TPrivateSessionBus();
    TPrivateSessionBus(const TPrivateSessionBus&) = delete;
    TPrivateSessionBus& operator=(const TPrivateSessionBus&) = delete;

    std::string Address() const { return "unix:path=" + FSocketPath; }
    std::string ServiceFolder() const { return FFolder + "/services"; }
    // Ends the daemon: the bus is gone.
    void Stop();

private:
    std::string FFolder;
    std::string FSocketPath;
    pid_t FDaemon = -1;
};

// Answers org.a11y.Status's properties at /org/a11y/bus under the name org.a11y.Bus, as the
// desktop's accessibility bus launcher does.
class TA11yLauncherStandIn {
public:
    TA11yLauncherStandIn(const std::string& ABusAddress, bool AScreenReaderEnabled);
    ~TA11yLauncherStandIn();
    TA11yLauncherStandIn(const TA11yLauncherStandIn&) = delete;
    TA11yLauncherStandIn& operator=(const TA11yLauncherStandIn&) = delete;

    void SetScreenReaderEnabled(bool AEnabled) { FEnabled = AEnabled; }
    // Stops answering (questions wait in the bus) until Resume.
    void Hang();
    void Resume();
    // How many times ScreenReaderEnabled was asked and answered.
    int Answers() const { return FAnswers; }

    struct TImpl;

private:
    void Run(const std::string& ABusAddress);

    std::atomic<bool> FEnabled;
    std::atomic<int> FAnswers{0};
    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FReady = false;
    bool FFailed = false;
    bool FHanging = false;
    bool FStopping = false;
    int FWake = -1;
    std::thread FThread;
};

// A harmless program (sleep) started under the name orca, from a link in AFolder.
class TOrcaProcess {
public:
    explicit TOrcaProcess(const std::string& AFolder);
    ~TOrcaProcess();
    TOrcaProcess(const TOrcaProcess&) = delete;
    TOrcaProcess& operator=(const TOrcaProcess&) = delete;

    // Ends it; AReap false leaves it a zombie until destruction.
    void Kill(bool AReap = true);

private:
    pid_t FPid = -1;
    bool FZombie = false;
};

// A real Orca of the user running these tests: tests that need none skip then.
bool RealOrcaRuns();

} // namespace OrcaTestSupport
