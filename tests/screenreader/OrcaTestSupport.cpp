/*
 * Implements the helpers the screen-reader tests run inside their own folder. TPrivateSessionBus
 * writes a bus config and runs dbus-daemon in the foreground, returning only once its socket
 * accepts connections. TA11yLauncherStandIn owns org.a11y.Bus on that bus from a thread of its
 * own, which answers property Gets with a flag the test may change. That thread is steered by a
 * mutex-guarded hang and stop state, plus an eventfd that wakes its poll. TOrcaProcess runs sleep
 * through a link named orca, and each class ends its child or thread in its destructor.
 */
#include "OrcaTestSupport.h"

#include "screenreader/OrcaProcess.h"

#include <systemd/sd-bus.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

// Handed to posix_spawnp so each child inherits the test's current environment.
extern char** environ;

namespace OrcaTestSupport {

namespace {

// Starts AProgram; its output goes to AOutput when one is given.
pid_t Spawn(const std::string& AProgram, std::vector<std::string> AArguments, const std::string& AOutput = {})
{
    // argv points into AArguments, taken by value, so the strings live through the spawn call.
    std::vector<char*> argv;
    for (auto& argument : AArguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!AOutput.empty()) {
        // Opens AOutput as the child's standard output, appending, then duplicates it onto
        // standard error so both go to the same log.
        posix_spawn_file_actions_addopen(&actions, 1, AOutput.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t pid = -1;
    const int result = posix_spawnp(&pid, AProgram.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp reports failure through its result, not through errno.
    if (result != 0)
        throw std::runtime_error("cannot start " + AProgram);
    return pid;
}

bool CanConnect(const std::string& ASocketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zero-filled and at most one byte short of full is copied, so sun_path stays
    // terminated; a longer path is cut off.
    std::strncpy(address.sun_path, ASocketPath.c_str(), sizeof(address.sun_path) - 1);
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // True only when a listener accepts; a missing or dead socket answers false.
    const bool connected = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(probe);
    return connected;
}

void EndChild(pid_t& APid)
{
    // A pid of zero or less means nothing runs, and setting -1 afterwards makes a second call,
    // such as Stop followed by the destructor, do nothing.
    if (APid <= 0)
        return;
    kill(APid, SIGKILL);
    // Collects the killed child so it does not remain a zombie.
    waitpid(APid, nullptr, 0);
    APid = -1;
}

} // namespace

TPrivateSessionBus::TPrivateSessionBus(const std::string& AFolder)
    : FFolder(AFolder)
    , FSocketPath(AFolder + "/bus")
{
    // A failed mkdir is ignored: a second bus in the same folder, as after a restart, finds the
    // services folder already there.
    mkdir(ServiceFolder().c_str(), 0700);
    const std::string config = FFolder + "/session.conf";
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig>\n"
                             "  <type>session</type>\n"
                             "  <listen>unix:path="
                          << FSocketPath
                          << "</listen>\n"
                             "  <servicedir>"
                          << ServiceFolder()
                          << "</servicedir>\n"
                             "  <auth>EXTERNAL</auth>\n"
                             "  <policy context=\"default\">\n"
                             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "    <allow eavesdrop=\"true\"/>\n"
                             "    <allow own=\"*\"/>\n"
                             "  </policy>\n"
                             "</busconfig>\n";
    // --nofork keeps the daemon as the spawned process itself, so FDaemon is the pid that Stop
    // kills and collects.
    FDaemon = Spawn("dbus-daemon", {"dbus-daemon", "--config-file=" + config, "--nofork", "--nosyslog"},
                    FFolder + "/dbus-daemon.log");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!CanConnect(FSocketPath)) {
        // Gives up after ten seconds, or as soon as the daemon has exited, which waitpid then also
        // collects; the socket is tried every 5 ms.
        if (std::chrono::steady_clock::now() > deadline || waitpid(FDaemon, nullptr, WNOHANG) == FDaemon) {
            FDaemon = -1;
            throw std::runtime_error("the private dbus-daemon did not start");
        }
        usleep(5000);
    }
}

TPrivateSessionBus::~TPrivateSessionBus()
{
    Stop();
}

void TPrivateSessionBus::Stop()
{
    EndChild(FDaemon);
}

struct TA11yLauncherStandIn::TImpl {
    static int OnCall(sd_bus_message* ACall, void* AUserData, sd_bus_error*)
    {
        auto* self = static_cast<TA11yLauncherStandIn*>(AUserData);
        // Returning 0 leaves any other call unhandled by this object.
        if (!sd_bus_message_is_method_call(ACall, "org.freedesktop.DBus.Properties", "Get"))
            return 0;
        const char* interface = nullptr;
        const char* property = nullptr;
        if (sd_bus_message_read(ACall, "ss", &interface, &property) < 0)
            return 0;
        if (std::strcmp(interface, "org.a11y.Status") != 0
            || (std::strcmp(property, "ScreenReaderEnabled") != 0 && std::strcmp(property, "IsEnabled") != 0))
            return 0;
        // Counts answers to both ScreenReaderEnabled and IsEnabled.
        ++self->FAnswers;
        // Replies with a variant holding a boolean; FEnabled is atomic because the test thread
        // changes it while this runs on the launcher thread.
        return sd_bus_reply_method_return(ACall, "v", "b", static_cast<int>(self->FEnabled.load()));
    }
};

TA11yLauncherStandIn::TA11yLauncherStandIn(const std::string& ABusAddress, bool AScreenReaderEnabled)
    : FEnabled(AScreenReaderEnabled)
{
    // Nonblocking eventfd that the destructor and Resume write to wake the thread's poll.
    FWake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    FThread = std::thread([this, ABusAddress] { Run(ABusAddress); });
    std::unique_lock lock(FMutex);
    // Blocks until Run has either taken the name or failed, so a constructed object already
    // answers on the bus.
    FChanged.wait(lock, [&] { return FReady || FFailed; });
    // The destructor does not run after a throw, so the thread is joined and the eventfd closed
    // here.
    if (FFailed) {
        lock.unlock();
        FThread.join();
        close(FWake);
        throw std::runtime_error("the stand-in launcher could not take its name");
    }
}

TA11yLauncherStandIn::~TA11yLauncherStandIn()
{
    {
        std::lock_guard lock(FMutex);
        // Set under the lock and with a notify, so a thread held by Hang wakes and sees the stop.
        FStopping = true;
        FChanged.notify_all();
    }
    const std::uint64_t one = 1;
    // Wakes a thread blocked in poll.
    [[maybe_unused]] const auto written = write(FWake, &one, sizeof(one));
    FThread.join();
    close(FWake);
}

void TA11yLauncherStandIn::Hang()
{
    std::lock_guard lock(FMutex);
    // Takes effect at the thread's next round, after its current poll returns; calls then stay
    // unread in the socket.
    FHanging = true;
}

void TA11yLauncherStandIn::Resume()
{
    {
        std::lock_guard lock(FMutex);
        FHanging = false;
        FChanged.notify_all();
    }
    const std::uint64_t one = 1;
    // Also wakes a poll in progress, so queued calls are handled without delay.
    [[maybe_unused]] const auto written = write(FWake, &one, sizeof(one));
}

void TA11yLauncherStandIn::Run(const std::string& ABusAddress)
{
    sd_bus* bus = nullptr;
    sd_bus_slot* object = nullptr;
    // The object is added before the name is requested, so a caller who sees the name also finds
    // the object; any failing step leaves ready false.
    const bool ready = sd_bus_new(&bus) >= 0 && sd_bus_set_address(bus, ABusAddress.c_str()) >= 0
                       && sd_bus_set_bus_client(bus, 1) >= 0 && sd_bus_start(bus) >= 0
                       && sd_bus_add_object(bus, &object, "/org/a11y/bus", &TImpl::OnCall, this) >= 0
                       && sd_bus_request_name(bus, "org.a11y.Bus", 0) >= 0;
    {
        std::lock_guard lock(FMutex);
        (ready ? FReady : FFailed) = true;
        FChanged.notify_all();
    }
    while (ready) {
        {
            std::unique_lock lock(FMutex);
            // Held here while hanging; a stop ends the loop even then.
            FChanged.wait(lock, [&] { return !FHanging || FStopping; });
            if (FStopping)
                break;
        }
        // Handles every pending message before waiting again.
        while (sd_bus_process(bus, nullptr) > 0) {
        }
        std::uint64_t timeout = 0;
        sd_bus_get_timeout(bus, &timeout);
        pollfd waiting[2] = {{sd_bus_get_fd(bus), static_cast<short>(sd_bus_get_events(bus)), 0}, {FWake, POLLIN, 0}};
        // Waits for bus traffic or a wake; with a bus timeout pending, the wait is capped at 100
        // ms instead of following that timeout.
        poll(waiting, 2, timeout == UINT64_MAX ? -1 : 100);
        if (waiting[1].revents) {
            std::uint64_t count;
            // Drains the counter so the eventfd does not stay readable.
            [[maybe_unused]] const auto read = ::read(FWake, &count, sizeof(count));
        }
    }
    // Also reached when setup failed; sd-bus unref calls accept null.
    sd_bus_slot_unref(object);
    sd_bus_close_unref(bus);
}

TOrcaProcess::TOrcaProcess(const std::string& AFolder)
{
    const std::string link = AFolder + "/orca";
    // An existing link is reused, as when one folder gets several processes; the kernel names the
    // process after the link, orca.
    if (symlink("/bin/sleep", link.c_str()) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot make " + link);
    // sleep 600 keeps it alive far longer than any test.
    FPid = Spawn(link, {"orca", "600"});
}

TOrcaProcess::~TOrcaProcess()
{
    Kill();
}

void TOrcaProcess::Kill(bool AReap)
{
    if (FPid <= 0)
        return;
    // A process already left a zombie is dead, so only collecting it remains.
    if (!FZombie)
        kill(FPid, SIGKILL);
    if (AReap) {
        waitpid(FPid, nullptr, 0);
        FPid = -1;
    } else {
        // Wait until it is a zombie, without collecting it.
        siginfo_t info{};
        // The destructor's Kill later collects it with waitpid.
        waitid(P_PID, static_cast<id_t>(FPid), &info, WEXITED | WNOWAIT);
        FZombie = true;
    }
}

bool RealOrcaRuns()
{
    // Scans the default process folder for this user.
    return OrcaProcessRuns(getuid());
}

} // namespace OrcaTestSupport
