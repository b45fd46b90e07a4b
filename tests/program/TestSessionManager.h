#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace ProgramTest {

// A small X session manager (XSMP, on libSM's manager side) for the tests: a program started with
// Address() in SESSION_MANAGER connects to it, and the test sends it what a desktop's session
// manager sends at a checkpoint, at a log-off that is then cancelled, and at the end of the session.
// It runs on the test's event loop: the waits below (and WaitUntil) let it work.
class TestSessionManager {
public:
    TestSessionManager();
    ~TestSessionManager();
    TestSessionManager(const TestSessionManager&) = delete;
    TestSessionManager& operator=(const TestSessionManager&) = delete;

    bool Ready() const;
    // Why it is not ready.
    QString Problem() const;
    // The value for SESSION_MANAGER: this machine's local connections only.
    QString Address() const;

    // A client has connected and registered.
    bool WaitForClient(int ATimeoutMs);
    // The client's connection is gone.
    bool WaitForDisconnect(int ATimeoutMs);

    // The messages to the client (XSMP's SaveYourself with SmSave*, SmInteractStyle*).
    void SaveYourself(int ASaveType, bool AShutdown, int AInteractStyle);
    void SaveComplete();
    void ShutdownCancelled();
    void Die();
    // The client has answered the last SaveYourself; a request to interact is granted meanwhile.
    bool WaitForSaveYourselfDone(int ATimeoutMs);

    // What the client sent, in order: "register", "interact-request", "interact-done" or
    // "interact-done cancel", "save-yourself-done" or "save-yourself-done failed", "close".
    QStringList Events() const;
    // The properties the client set, by name, each value's parts joined by blanks.
    QMap<QString, QString> Properties() const;

    struct TImpl;

private:
    std::unique_ptr<TImpl> FImpl;
};

} // namespace ProgramTest
