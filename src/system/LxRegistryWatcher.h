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

// The same for a caller's command (RunRelayRequest); its answer goes through the relay of AAppName.
void QueueRelayRequest(QObject* AThread, const QPointer<QObject>& AAppHandle, const std::u16string& AAppName,
                       const TRelayRequest& ARequest);

// The relay watcher of the running instance: discards what is in the relay store when it starts,
// then reads it whenever it changes (where the system cannot tell, every 100 ms) and hands one command
// per read to the main window on the main thread. After a command it rests 100 ms and reads again
// 100 ms later, as more values may be waiting. While a read leaves something in the store that it
// cannot take yet, it reads again every few seconds; otherwise it sleeps until a value arrives.
// Create it on the main thread; its owner destroys it.
//
// A second start hands its request over only once the running instance can be found; AOnReady, run
// on the main thread after the watcher has discarded what an earlier run left, is the moment to
// make it findable. Nothing waits for it: the window goes on starting meanwhile.
class TWatchRegistrySettings final : public QThread {
public:
    // The longest the watcher sleeps when nothing changes: until a value arrives, as the program
    // idles all day and the system tells of every value.
    static constexpr std::chrono::milliseconds kLongestWait = TRelayWake::kForever;
    // The longest it sleeps while its read left something in the store: a value that is no text
    // blocks until it is removed, an empty one is taken once its writer has had a few seconds.
    static constexpr std::chrono::milliseconds kLeftOverWait{5000};

    // Starts the thread at once. AAppHandle is the main window (a TRelayReceiver); AAppName names
    // the relay store ("Tickora"). Tests that wait for the watcher's idle reads give ALongestWait.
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
    // How long the next wait for a change may last.
    std::chrono::milliseconds NextWait(bool AReadSoon) const;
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
