#pragma once

#include <chrono>
#include <memory>
#include <string>

// Lets the relay watcher sleep until its store may hold something new instead of waking at all while
// nothing comes: a wait ends when a value arrives, when Wake is called, or after the longest wait.
// Where the system cannot report changes, every wait simply lasts the fallback interval.
class TRelayWake {
public:
    // A longest wait without end: only a change or Wake ends it.
    static constexpr std::chrono::milliseconds kForever = std::chrono::milliseconds::max();

    explicit TRelayWake(const std::u16string& AAppName);
    ~TRelayWake();
    TRelayWake(const TRelayWake&) = delete;
    TRelayWake& operator=(const TRelayWake&) = delete;

    // Whether changes are reported; otherwise the watcher must keep polling at short intervals.
    bool ReportsChanges() const;
    // Waits at most AMaxWait, kForever for no limit (when changes are not reported: at most
    // AFallback). Answers early when the store changed or Wake was called.
    void Wait(std::chrono::milliseconds AMaxWait, std::chrono::milliseconds AFallback);
    // Drops the changes reported so far without waiting. The watcher calls it after each read, so
    // that the renames of its own read do not wake it again and again. A writer that closed a file
    // or renamed a value in meanwhile is not dropped: the next wait ends at once; nor one that made
    // the store meanwhile: the next wait lasts at most the fallback interval.
    void ForgetChanges();
    // Whether the store was still there at the last ForgetChanges: the read left something in it
    // (a value that is no text, an empty one its writer may still be at, one of another name), which
    // announces nothing more by itself.
    bool StoreLeftOver() const;
    // Ends a running or the next wait at once; any thread.
    void Wake();

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
