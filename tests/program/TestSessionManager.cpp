/*
 * A minimal XSMP session manager built on libSM's manager side and driven entirely by Qt socket
 * notifiers on the test's event loop. The constructor initializes libSM with NewClient and TImpl
 * as callback data, then listens on ICE and watches each listener with a notifier that calls
 * Accept. Accept keeps a single connection and watches it too, and each read runs
 * IceProcessMessages, which dispatches into the callbacks; those record Events and Properties and
 * set the Registered and SaveDone flags. The public senders each write one message and flush, the
 * waits poll the flags, and Disconnect tears the connection down both on a client's close and on a
 * failed read.
 */
#include "TestSessionManager.h"

#include "ProgramTestSupport.h"

#include <QSocketNotifier>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <csignal>
#include <cstdlib>
#include <vector>

namespace ProgramTest {

// All state the libSM callbacks share; each callback recovers it from the SmPointer data
// registered in SmsInitialize and NewClient.
struct TestSessionManager::TImpl {
    bool Ready = false;
    QString Problem;
    int ListenCount = 0;
    // Array of ListenCount listen objects allocated by IceListenForConnections; the destructor
    // frees it with IceFreeListenObjs.
    IceListenObj* Listeners = nullptr;
    std::vector<std::unique_ptr<QSocketNotifier>> ListenNotifiers;
    // The local listen addresses joined by commas, e.g. two listeners "a" and "b" give "a,b".
    QString Address;

    // One client at a time.
    IceConn Connection = nullptr;
    // Watches the accepted connection's socket; Disconnect disables it and hands it to
    // deleteLater, then sets it to null.
    std::unique_ptr<QSocketNotifier> ConnectionNotifier;
    // Set by NewClient, nulled by Disconnect; every sender checks it, so messages after a
    // disconnect are dropped.
    SmsConn Client = nullptr;
    bool Registered = false;
    // Cleared by SaveYourself before sending, set by the SaveYourselfDone callback whether or not
    // the client reports success.
    bool SaveDone = false;
    QStringList Events;
    QMap<QString, QString> Properties;

    void Accept(IceListenObj AListener);
    void ProcessMessages();
    void Disconnect();
};

namespace {

// Clients on this machine's local connections are let in (the test's own program), no others:
// libICE listens on TCP too.
Bool AllowLocalClients(char* AHost)
{
    // A null host becomes empty, which matches neither prefix and is refused.
    const QByteArray host(AHost ? AHost : "");
    // Only "local/" and "unix/" hosts pass, so a "tcp/..." client gets False and is refused.
    return host.startsWith("local/") || host.startsWith("unix/") ? True : False;
}

// libICE and libSM end the process on errors by default; a test reports them instead.
void IgnoreIceIoError(IceConn) {}
// The handlers do nothing, so an error shows only as a failed IceProcessMessages or as a missing
// event.
void IgnoreIceError(IceConn, Bool, int, unsigned long, int, int, IcePointer) {}
void IgnoreSmsError(SmsConn, Bool, int, unsigned long, int, int, SmPointer) {}

// Casts back the data pointer given to libSM; valid only while the owning TestSessionManager
// lives.
TestSessionManager::TImpl* Manager(SmPointer AData)
{
    return static_cast<TestSessionManager::TImpl*>(AData);
}

Status RegisterClient(SmsConn AConnection, SmPointer AData, char* /*previousId*/)
{
    // If libSM cannot generate an ID the fixed fallback is used; free on a null id does nothing.
    char* id = SmsGenerateClientID(AConnection);
    char fallback[] = "1tickora-test-client";
    const Status status = SmsRegisterClientReply(AConnection, id ? id : fallback);
    std::free(id);
    // Registered follows the reply's status, so WaitForClient succeeds only when the reply was
    // sent.
    Manager(AData)->Registered = status != 0;
    Manager(AData)->Events << "register";
    return status;
}

// Every interaction request is granted at once, whatever its dialog type, so the client may ask
// its user immediately.
void InteractRequest(SmsConn AConnection, SmPointer AData, int /*dialogType*/)
{
    Manager(AData)->Events << "interact-request";
    SmsInteract(AConnection);
}

void InteractDone(SmsConn, SmPointer AData, Bool ACancelShutdown)
{
    Manager(AData)->Events << (ACancelShutdown ? "interact-done cancel" : "interact-done");
}

// A client-initiated save is only recorded; no SaveYourself is sent back.
void SaveYourselfRequest(SmsConn, SmPointer AData, int, Bool, int, Bool, Bool)
{
    Manager(AData)->Events << "save-yourself-request";
}

// Phase 2 is granted immediately and leaves no event.
void SaveYourselfPhase2Request(SmsConn AConnection, SmPointer)
{
    SmsSaveYourselfPhase2(AConnection);
}

// SaveDone is set even on failure so the wait ends; the failure shows in the event text.
void SaveYourselfDone(SmsConn, SmPointer AData, Bool ASuccess)
{
    Manager(AData)->SaveDone = true;
    Manager(AData)->Events << (ASuccess ? "save-yourself-done" : "save-yourself-done failed");
}

// The reasons are freed before Disconnect, which cleans up the SmsConn they came with.
void CloseConnection(SmsConn, SmPointer AData, int ACount, char** AReasons)
{
    SmFreeReasons(ACount, AReasons);
    Manager(AData)->Events << "close";
    Manager(AData)->Disconnect();
}

// Each property is stored by name, replacing any earlier value; libSM's property structures and
// the array are freed here.
void SetProperties(SmsConn, SmPointer AData, int ACount, SmProp** AProperties)
{
    for (int i = 0; i < ACount; ++i) {
        const SmProp* property = AProperties[i];
        QStringList parts;
        for (int v = 0; v < property->num_vals; ++v) {
            const SmPropValue& value = property->vals[v];
            // A CARD8 (the restart style) is shown as its number; some clients send it in a wider field,
            // its first byte the value.
            if (QByteArray(property->type) == SmCARD8 && value.length >= 1)
                parts << QString::number(*static_cast<const unsigned char*>(value.value));
            else
                parts << QString::fromLocal8Bit(static_cast<const char*>(value.value), value.length);
        }
        // Values are joined by blanks, e.g. values "a" and "b" are stored as "a b".
        Manager(AData)->Properties[QString::fromLatin1(property->name)] = parts.join(' ');
        SmFreeProperty(AProperties[i]);
    }
    std::free(AProperties);
}

// Removing a name that was never set leaves the map unchanged; each name and the array are freed.
void DeleteProperties(SmsConn, SmPointer AData, int ACount, char** ANames)
{
    for (int i = 0; i < ACount; ++i) {
        Manager(AData)->Properties.remove(QString::fromLatin1(ANames[i]));
        std::free(ANames[i]);
    }
    std::free(ANames);
}

// Always answers with an empty property list, whatever the client set.
void GetProperties(SmsConn AConnection, SmPointer)
{
    SmsReturnProperties(AConnection, 0, nullptr);
}

// Called by libSM for each new ICE connection that speaks XSMP; the mask lists exactly the ten
// callbacks filled in below, all given the same TImpl data.
Status NewClient(SmsConn AConnection, SmPointer AData, unsigned long* AMask, SmsCallbacks* ACallbacks, char**)
{
    Manager(AData)->Client = AConnection;
    *AMask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
        | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
        | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
        | SmsGetPropertiesProcMask;
    ACallbacks->register_client = {RegisterClient, AData};
    ACallbacks->interact_request = {InteractRequest, AData};
    ACallbacks->interact_done = {InteractDone, AData};
    ACallbacks->save_yourself_request = {SaveYourselfRequest, AData};
    ACallbacks->save_yourself_phase2_request = {SaveYourselfPhase2Request, AData};
    ACallbacks->save_yourself_done = {SaveYourselfDone, AData};
    ACallbacks->close_connection = {CloseConnection, AData};
    ACallbacks->set_properties = {SetProperties, AData};
    ACallbacks->delete_properties = {DeleteProperties, AData};
    ACallbacks->get_properties = {GetProperties, AData};
    // Nonzero accepts the client.
    return 1;
}

} // namespace

void TestSessionManager::TImpl::Accept(IceListenObj AListener)
{
    IceAcceptStatus status;
    // A failed or unfinished accept is dropped without touching the current connection.
    IceConn connection = IceAcceptConnection(AListener, &status);
    if (!connection || status != IceAcceptSuccess)
        return;
    // A second client is closed immediately without shutdown negotiation; the first keeps its
    // place.
    if (Connection) {
        // One client only.
        IceSetShutdownNegotiation(connection, False);
        IceCloseConnection(connection);
        return;
    }
    Connection = connection;
    ConnectionNotifier = std::make_unique<QSocketNotifier>(IceConnectionNumber(connection), QSocketNotifier::Read);
    // Each readable event on the socket runs ProcessMessages, which dispatches into the callbacks
    // above.
    QObject::connect(ConnectionNotifier.get(), &QSocketNotifier::activated, [this] { ProcessMessages(); });
}

void TestSessionManager::TImpl::ProcessMessages()
{
    if (!Connection)
        return;
    // The second Connection check is needed because a callback run inside IceProcessMessages, such
    // as CloseConnection, may already have disconnected and recorded "close".
    if (IceProcessMessages(Connection, nullptr, nullptr) != IceProcessMessagesSuccess && Connection) {
        Events << "close";
        Disconnect();
    }
}

// Safe to call twice: every step checks and nulls its handle, and the destructor relies on that.
void TestSessionManager::TImpl::Disconnect()
{
    if (ConnectionNotifier) {
        ConnectionNotifier->setEnabled(false);
        // It may be the notifier whose signal runs now.
        ConnectionNotifier.release()->deleteLater();
    }
    // The SmsConn is cleaned up before its ICE connection is closed.
    if (Client)
        SmsCleanUp(Client);
    Client = nullptr;
    if (Connection) {
        // Without shutdown negotiation the connection closes at once, even if the client still has
        // replies pending.
        IceSetShutdownNegotiation(Connection, False);
        IceCloseConnection(Connection);
    }
    Connection = nullptr;
    // Cleared so a later WaitForClient waits for a new registration.
    Registered = false;
}

// Sets process-wide handlers, then initializes libSM and listens; any step that fails leaves
// Problem set and Ready false.
TestSessionManager::TestSessionManager()
    : FImpl(std::make_unique<TImpl>())
{
    // A client gone in mid-message must not end the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    IceSetIOErrorHandler(IgnoreIceIoError);
    IceSetErrorHandler(IgnoreIceError);
    SmsSetErrorHandler(IgnoreSmsError);

    char error[256] = {};
    // NewClient receives FImpl as data, which is how every callback reaches this manager's state.
    if (!SmsInitialize("tickora-test", "1.0", NewClient, FImpl.get(), AllowLocalClients, sizeof error, error)) {
        FImpl->Problem = QStringLiteral("SmsInitialize: ") + error;
        return;
    }
    if (!IceListenForConnections(&FImpl->ListenCount, &FImpl->Listeners, sizeof error, error)) {
        FImpl->Problem = QStringLiteral("IceListenForConnections: ") + error;
        return;
    }
    QStringList local;
    for (int i = 0; i < FImpl->ListenCount; ++i) {
        IceListenObj listener = FImpl->Listeners[i];
        // The same local-only check is set on each listener for host-based authentication.
        IceSetHostBasedAuthProc(listener, AllowLocalClients);
        char* address = IceGetListenConnectionString(listener);
        const QString text = QString::fromLocal8Bit(address);
        std::free(address);
        // Every listener gets a notifier, but only local addresses go into SESSION_MANAGER.
        if (text.startsWith("local/") || text.startsWith("unix/"))
            local << text;
        auto notifier =
            std::make_unique<QSocketNotifier>(IceGetListenConnectionNumber(listener), QSocketNotifier::Read);
        // The listener is captured by value, so each notifier accepts on its own listener.
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this, listener] { FImpl->Accept(listener); });
        FImpl->ListenNotifiers.push_back(std::move(notifier));
    }
    FImpl->Address = local.join(',');
    // Ready requires at least one local listener.
    FImpl->Ready = !local.isEmpty();
    if (!FImpl->Ready)
        FImpl->Problem = QStringLiteral("no local connection to listen on");
}

// Notifiers are cleared before the listen objects they watch are freed.
TestSessionManager::~TestSessionManager()
{
    FImpl->Disconnect();
    FImpl->ListenNotifiers.clear();
    if (FImpl->Listeners)
        IceFreeListenObjs(FImpl->ListenCount, FImpl->Listeners);
}

bool TestSessionManager::Ready() const
{
    return FImpl->Ready;
}

QString TestSessionManager::Problem() const
{
    return FImpl->Problem;
}

QString TestSessionManager::Address() const
{
    return FImpl->Address;
}

bool TestSessionManager::WaitForClient(int ATimeoutMs)
{
    // Polls Registered while WaitUntil lets the event loop run; a disconnect clears it again.
    return WaitUntil([&] { return FImpl->Registered; }, ATimeoutMs);
}

bool TestSessionManager::WaitForDisconnect(int ATimeoutMs)
{
    return WaitUntil([&] { return !FImpl->Connection; }, ATimeoutMs);
}

// Without a client nothing is sent. Clearing SaveDone first keeps an earlier answer from
// satisfying the next wait, and the flush sends the buffered message now.
void TestSessionManager::SaveYourself(int ASaveType, bool AShutdown, int AInteractStyle)
{
    if (!FImpl->Client)
        return;
    FImpl->SaveDone = false;
    SmsSaveYourself(FImpl->Client, ASaveType, AShutdown ? True : False, AInteractStyle, False);
    IceFlush(FImpl->Connection);
}

bool TestSessionManager::WaitForSaveYourselfDone(int ATimeoutMs)
{
    // Ends early when the client goes away, but still returns true only if the answer arrived.
    return WaitUntil([&] { return FImpl->SaveDone || !FImpl->Client; }, ATimeoutMs) && FImpl->SaveDone;
}

void TestSessionManager::SaveComplete()
{
    if (FImpl->Client) {
        SmsSaveComplete(FImpl->Client);
        IceFlush(FImpl->Connection);
    }
}

void TestSessionManager::ShutdownCancelled()
{
    if (FImpl->Client) {
        SmsShutdownCancelled(FImpl->Client);
        IceFlush(FImpl->Connection);
    }
}

// Die is sent only to a connected client; the client's close then arrives through CloseConnection.
void TestSessionManager::Die()
{
    if (FImpl->Client) {
        SmsDie(FImpl->Client);
        IceFlush(FImpl->Connection);
    }
}

QStringList TestSessionManager::Events() const
{
    return FImpl->Events;
}

QMap<QString, QString> TestSessionManager::Properties() const
{
    return FImpl->Properties;
}

} // namespace ProgramTest
