#include "system/RelayWake.h"

#include "system/RelayStoreFiles_linux.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

using namespace RelayFiles;

struct TRelayWake::TImpl {
    TFd Changes;  // inotify: the runtime folders and the store folder
    TFd WakeUp;   // eventfd for Wake
    std::string Name;
    // The runtime folder that holds the store, and the user's own runtime folder while the store has
    // moved aside from it.
    std::vector<int> RuntimeWatches;
    // A folder that could not be watched: changes would go unreported, so the watcher polls.
    bool Blind = false;
    // A writer closed a file in the store since the last look; Drain sets it.
    bool WriterClosed = false;
    // A value was renamed into the store since the last look, other than one the watcher's read put
    // back; Drain sets it.
    bool ValueArrived = false;
    // Renames by which the watcher's own read puts a value back under its name, whose arriving half
    // has not been seen yet: that value was there before.
    std::vector<std::uint32_t> OwnPutBacks;
    // The store was made, or its place changed, since the last look; Drain sets it.
    bool StoreMoved = false;
    // The next wait ends at once: a writer closed or renamed in a value while the watcher read.
    bool ReadAgain = false;
    // The next wait ends after the fallback interval: a writer made the store while the watcher read.
    bool ReadSoon = false;
    // The store was still there after the watcher's last read.
    bool LeftOver = false;

    int WatchFolder(int AFolder, std::uint32_t AMask)
    {
        const std::string path = "/proc/self/fd/" + std::to_string(AFolder);
        return inotify_add_watch(Changes.Get(), path.c_str(), AMask | IN_ONLYDIR);
    }

    // The store folder comes and goes (the watcher removes it when empty, a writer makes it anew):
    // its runtime folder is watched for its coming, the store itself for values arriving. While
    // something in the user's runtime folder stands in the store's place, the store lives elsewhere;
    // the user's runtime folder is watched for that thing going, when the store comes back there.
    void Arm()
    {
        TFd runtime = OpenRuntimeFolderFor(Name);
        if (!runtime.Valid()) {
            Blind = true;
            return;
        }
        std::vector<int> watches{WatchFolder(runtime.Get(), IN_CREATE | IN_MOVED_TO)};
        const TFd own = OpenRuntimeFolder();
        if (own.Valid() && !SameFolder(own.Get(), runtime.Get()))
            watches.push_back(WatchFolder(own.Get(), IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM));
        // What comes into a runtime folder that no longer holds the store is no value.
        for (const int previous : RuntimeWatches) {
            if (previous >= 0 && std::find(watches.begin(), watches.end(), previous) == watches.end())
                inotify_rm_watch(Changes.Get(), previous);
        }
        RuntimeWatches = watches;
        if (std::find(watches.begin(), watches.end(), -1) != watches.end()) {
            Blind = true;
            return;
        }
        TFd store = OpenPrivateFolder(runtime.Get(), Name, false);
        if (!store.Valid())
            return;
        // A value is there once its writer has closed it, or renamed it into place. Its making is no
        // sign: a value written in place is still empty then. Where a rename comes from tells a value
        // arriving from one the watcher's read puts back.
        if (WatchFolder(store.Get(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_MOVED_FROM) < 0)
            Blind = true;
    }

    // A rename out of a name the watcher's read took a value under: the value goes back.
    void NotePutBack(std::uint32_t ACookie)
    {
        // Each half of a rename is queued at once with the other; a few are ever open.
        if (OwnPutBacks.size() >= 64)
            OwnPutBacks.clear();
        OwnPutBacks.push_back(ACookie);
    }

    // Whether the rename ACookie puts back a value that the watcher's read took.
    bool IsOwnPutBack(std::uint32_t ACookie)
    {
        const auto own = std::find(OwnPutBacks.begin(), OwnPutBacks.end(), ACookie);
        if (own == OwnPutBacks.end())
            return false;
        OwnPutBacks.erase(own);
        return true;
    }

    static bool SameFolder(int AOne, int AOther)
    {
        struct stat one {};
        struct stat other {};
        return ::fstat(AOne, &one) == 0 && ::fstat(AOther, &other) == 0 && one.st_dev == other.st_dev
            && one.st_ino == other.st_ino;
    }

    bool StoreExists() const
    {
        const TFd runtime = OpenRuntimeFolderFor(Name);
        return runtime.Valid() && OpenPrivateFolder(runtime.Get(), Name, false).Valid();
    }

    // Reads the pending events; answers whether something happened in the store. Notes a writer's
    // close (WriterClosed), a value renamed in (ValueArrived) and the store's coming or moving
    // (StoreMoved).
    bool Drain()
    {
        bool storeChanged = false;
        alignas(struct inotify_event) std::array<char, 4096> buffer{};
        ssize_t length;
        while ((length = ::read(Changes.Get(), buffer.data(), buffer.size())) > 0) {
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->mask & IN_Q_OVERFLOW) {
                    // Events were lost: anything may have happened.
                    StoreMoved = true;
                    storeChanged = true;
                } else if (std::find(RuntimeWatches.begin(), RuntimeWatches.end(), event->wd) == RuntimeWatches.end()) {
                    // A value leaving the store is no reason to read it.
                    if (event->mask & IN_MOVED_FROM) {
                        if (event->len > 0 && IsOwnTemporaryName("take", event->name))
                            NotePutBack(event->cookie);
                        continue;
                    }
                    if (!(event->mask & IN_IGNORED))
                        storeChanged = true;
                    if (event->mask & IN_CLOSE_WRITE)
                        WriterClosed = true;
                    if ((event->mask & IN_MOVED_TO) && event->len > 0 && event->name[0] != '.' && !IsOwnPutBack(event->cookie))
                        ValueArrived = true;
                } else if (event->len > 0 && Name == event->name)
                    StoreMoved = true;
            }
        }
        return storeChanged;
    }
};

TRelayWake::TRelayWake(const std::u16string& AAppName) : FImpl(std::make_unique<TImpl>())
{
    std::u16string appName = AAppName;
    if (!appName.empty() && appName.front() == u'\\')
        appName.erase(0, 1);
    EncodeUtf8(appName, FImpl->Name);
    FImpl->WakeUp = TFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (IsSafeName(FImpl->Name))
        FImpl->Changes = TFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (FImpl->Changes.Valid())
        FImpl->Arm();
}

TRelayWake::~TRelayWake() = default;

bool TRelayWake::ReportsChanges() const
{
    return FImpl->Changes.Valid() && FImpl->WakeUp.Valid() && !FImpl->Blind;
}

bool TRelayWake::StoreLeftOver() const
{
    return FImpl->LeftOver;
}

void TRelayWake::Wait(std::chrono::milliseconds AMaxWait, std::chrono::milliseconds AFallback)
{
    using Clock = std::chrono::steady_clock;
    if (FImpl->ReadAgain) {
        FImpl->ReadAgain = false;
        return;
    }
    const bool reports = ReportsChanges();
    const std::chrono::milliseconds wait = reports ? AMaxWait : AFallback;
    auto deadline = wait == kForever ? Clock::time_point::max() : Clock::now() + wait;
    if (std::exchange(FImpl->ReadSoon, false))
        deadline = std::min(deadline, Clock::now() + AFallback);
    std::array<pollfd, 2> fds{{{FImpl->WakeUp.Get(), POLLIN, 0}, {reports ? FImpl->Changes.Get() : -1, POLLIN, 0}}};
    for (;;) {
        int timeout = -1;
        if (deadline != Clock::time_point::max()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return;
            timeout = static_cast<int>(std::min<std::chrono::milliseconds::rep>(left.count(), INT_MAX));
        }
        const int ready = ::poll(fds.data(), fds.size(), timeout);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || (fds[0].revents & POLLIN))
            return;
        const bool storeChanged = FImpl->Drain();
        if (std::exchange(FImpl->StoreMoved, false)) {
            FImpl->Arm();
            if (!storeChanged) {
                // A writer has just made the folder and puts its value in next. Reading now would find
                // it empty and remove it under the writer's hands: watch it, and read at the latest after
                // the short interval.
                deadline = std::min(deadline, Clock::now() + AFallback);
            }
        }
        if (storeChanged)
            return;
    }
}

void TRelayWake::ForgetChanges()
{
    if (!ReportsChanges())
        return;
    FImpl->WriterClosed = false;
    FImpl->ValueArrived = false;
    FImpl->Drain();
    // The watcher's own read neither makes the store nor moves it: a writer did, and its value may be
    // in it already, announced before the store was watched.
    if (std::exchange(FImpl->StoreMoved, false)) {
        FImpl->Arm();
        FImpl->ReadSoon = true;
    }
    // The watcher's read only renames and reads, so a close comes from a writer; its value may have
    // been left by the read as still being written, and its close is the only sign it will give. A
    // value renamed in after the read looked may have been closed before the read began: its rename
    // is the only sign.
    FImpl->ReadAgain = FImpl->WriterClosed || FImpl->ValueArrived;
    FImpl->LeftOver = FImpl->StoreExists();
}

// A wake is never read back: it is only used to stop, so every later wait ends at once too.
void TRelayWake::Wake()
{
    if (FImpl->WakeUp.Valid()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(FImpl->WakeUp.Get(), &one, sizeof one);
    }
}
