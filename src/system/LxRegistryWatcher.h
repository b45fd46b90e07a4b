#pragma once

#include "system/LxRegistry.h"
#include "system/RelayWake.h"

#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// Queues the command procedure (RunRegistryCommand) for the main thread and returns at once.
// AThread owns the queued call: it must live on the main thread, and destroying it drops the calls
// not yet run. AAppHandle is the main window; it must implement TRelayReceiver. A window destroyed
// before the call runs drops the command.
void QueueRegistryCommand(QObject* AThread, const QPointer<QObject>& AAppHandle, const std::u16string& AParameters,
                          const std::u16string& ASetFocus, const std::u16string& AClose);

// The relay watcher of the running instance: discards what is in the relay store when it starts,
// then reads it whenever it changes (where the system cannot tell, every 100 ms; in any case at least
// every few seconds) and hands one command per read to the main window on the main thread. After a
// command it rests 100 ms and reads again 100 ms later, as more values may be waiting.
// Create it on the main thread; its owner destroys it.
//
// A second start hands its request over only once the running instance can be found; AOnReady, run
// on the main thread after the watcher has discarded what an earlier run left, is the moment to
// make it findable. Nothing waits for it: the window goes on starting meanwhile.
class TWatchRegistrySettings final : public QThread {
public:
    // The longest the watcher sleeps when nothing changes: a value that arrived while its folder was
    // being made again, or one that could not be read, is not left waiting for the next change; and
    // rarely enough that the watcher costs next to nothing while the program idles all day.
    static constexpr std::chrono::milliseconds kLongestWait{5000};

    // Starts the thread at once. AAppHandle is the main window (a TRelayReceiver); AAppName names
    // the relay store ("Tickora"). Tests that wait for the watcher's idle reads shorten ALongestWait.
    // AOnReady (may be empty) is queued for the main thread after the first read, the discarding one.
    TWatchRegistrySettings(QObject* AAppHandle, const QString& AAppName, QObject* AParent = nullptr,
                           std::chrono::milliseconds ALongestWait = kLongestWait,
                           std::function<void()> AOnReady = {});
    // Stops the thread, waits for it, and drops commands (and AOnReady) it queued that have not run
    // yet.
    ~TWatchRegistrySettings() override;

    // Asks the thread to end; it notices at once. Does not wait.
    void RequestStop();

    // How many reads of the store have ended so far, the discarding one at the start included. The
    // command of a read is queued before its count.
    int ReadCount() const { return FReadCount.load(); }

protected:
    void run() override;

private:
    // 100 ms, ending early on a stop request; true when asked to stop.
    bool Pause();
    bool StopRequested();

    const QPointer<QObject> FAppHandle;
    const std::u16string FAppName;
    const std::chrono::milliseconds FLongestWait;
    const std::function<void()> FOnReady;
    std::atomic<int> FReadCount{0};
    TRelayWake FWake;
    std::mutex FStopMutex;
    std::condition_variable FStopSignal;
    bool FStopRequested = false;
};
