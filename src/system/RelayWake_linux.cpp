#include "system/RelayWake.h"

#include "system/RelayStoreFiles_linux.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>

using namespace RelayFiles;

struct TRelayWake::TImpl {
    TFd Changes;  // inotify: the runtime folder and the store folder
    TFd WakeUp;   // eventfd for Wake
    std::string Name;
    int RuntimeWatch = -1;
    // A folder that could not be watched: changes would go unreported, so the watcher polls.
    bool Blind = false;
    // A writer closed a file in the store since the last look; Drain sets it.
    bool WriterClosed = false;
    // The next wait ends at once: a writer closed its value while the watcher read.
    bool ReadAgain = false;

    // The store folder comes and goes (the watcher removes it when empty, a writer makes it anew):
    // the runtime folder is watched for its coming, the store itself for values arriving.
    void Arm()
    {
        TFd runtime = OpenRuntimeFolderFor(Name);
        if (!runtime.Valid()) {
            Blind = true;
            return;
        }
        const std::string runtimePath = "/proc/self/fd/" + std::to_string(runtime.Get());
        const int previous = RuntimeWatch;
        RuntimeWatch = inotify_add_watch(Changes.Get(), runtimePath.c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
        // The store has moved to the other runtime folder: what comes into the old one is no value.
        if (previous >= 0 && previous != RuntimeWatch)
            inotify_rm_watch(Changes.Get(), previous);
        if (RuntimeWatch < 0) {
            Blind = true;
            return;
        }
        TFd store = OpenPrivateFolder(runtime.Get(), Name, false);
        if (!store.Valid())
            return;
        const std::string storePath = "/proc/self/fd/" + std::to_string(store.Get());
        // A value is there once its writer has closed it, or renamed it into place. Its making is no
        // sign: a value written in place is still empty then.
        if (inotify_add_watch(Changes.Get(), storePath.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_ONLYDIR) < 0)
            Blind = true;
    }

    enum class TChange { tcNone, tcStoreMade, tcStoreChanged };

    // Reads the pending events: something in the store, the store folder made anew, or nothing of ours.
    TChange Drain()
    {
        TChange change = TChange::tcNone;
        alignas(struct inotify_event) std::array<char, 4096> buffer{};
        ssize_t length;
        while ((length = ::read(Changes.Get(), buffer.data(), buffer.size())) > 0) {
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->wd != RuntimeWatch) {
                    if (!(event->mask & IN_IGNORED))
                        change = TChange::tcStoreChanged;
                    if (event->mask & IN_CLOSE_WRITE)
                        WriterClosed = true;
                } else if (event->len > 0 && Name == event->name && change == TChange::tcNone)
                    change = TChange::tcStoreMade;
            }
        }
        return change;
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

void TRelayWake::Wait(std::chrono::milliseconds AMaxWait, std::chrono::milliseconds AFallback)
{
    using Clock = std::chrono::steady_clock;
    if (FImpl->ReadAgain) {
        FImpl->ReadAgain = false;
        return;
    }
    const bool reports = ReportsChanges();
    auto deadline = Clock::now() + (reports ? AMaxWait : AFallback);
    std::array<pollfd, 2> fds{{{FImpl->WakeUp.Get(), POLLIN, 0}, {reports ? FImpl->Changes.Get() : -1, POLLIN, 0}}};
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return;
        const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || (fds[0].revents & POLLIN))
            return;
        switch (FImpl->Drain()) {
        case TImpl::TChange::tcStoreChanged:
            return;
        case TImpl::TChange::tcStoreMade:
            // A writer has just made the folder and puts its value in next. Reading now would find it
            // empty and remove it under the writer's hands: watch it, and read at the latest after the
            // short interval.
            FImpl->Arm();
            deadline = std::min(deadline, Clock::now() + AFallback);
            break;
        case TImpl::TChange::tcNone:
            break;
        }
    }
}

void TRelayWake::ForgetChanges()
{
    if (!ReportsChanges())
        return;
    FImpl->WriterClosed = false;
    if (FImpl->Drain() == TImpl::TChange::tcStoreMade)
        FImpl->Arm();
    // The watcher's read only renames and reads, so a close comes from a writer; its value may have
    // been left by the read as still being written, and its close is the only sign it will give.
    FImpl->ReadAgain = FImpl->WriterClosed;
}

// A wake is never read back: it is only used to stop, so every later wait ends at once too.
void TRelayWake::Wake()
{
    if (FImpl->WakeUp.Valid()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(FImpl->WakeUp.Get(), &one, sizeof one);
    }
}
