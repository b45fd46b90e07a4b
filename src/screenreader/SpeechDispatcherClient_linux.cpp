#include "screenreader/SpeechDispatcherClient.h"

#include "screenreader/SpeechLanguage.h"

#include <libspeechd.h>

#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

struct TSpeechDispatcherClient::TState {
    std::mutex Mutex;
    std::condition_variable Changed;

    // The request handed to the worker, and its answer.
    bool HasRequest = false;
    TRequest Request = TRequest::rqSay;
    std::string Text;
    bool CancelFirst = false;
    bool Busy = false;      // a request is waiting or being carried out
    bool Abandoned = false; // its caller stopped waiting: a text not yet sent is dropped
    bool Result = false;
    bool Quit = false;

    // False after the server let a request pass the reply timeout; true again once it answers.
    bool Responsive = true;
    // The open connection's socket, shut down to free the worker from a server that hangs; -1 when
    // no connection is open.
    int Socket = -1;
    int ClientId = -1;
    // This client's messages that the server has begun and not yet ended or cancelled.
    std::set<std::size_t> Speaking;

    // Used by the worker only.
    SPDConnection* Connection = nullptr;
};

namespace {

using TState = TSpeechDispatcherClient::TState;

// "message": Orca's announcement of the newly focused control, which comes right after ours, waits
// behind it instead of cancelling it (as it would cancel a "text"); and unlike "important" it does
// not push aside what Orca says at its own priority. "notification" and "progress" are dropped by
// any other speech.
constexpr SPDPriority Priority = SPD_MESSAGE;

// libspeechd's notice callbacks carry no context, only the server's client number; they find
// their client here. Never destroyed: a notice may still come in while the program ends.
struct TRegistry {
    std::mutex Mutex;
    std::map<std::size_t, std::weak_ptr<TState>> Clients;
};

TRegistry& Registry()
{
    static auto* registry = new TRegistry;
    return *registry;
}

void Register(int AClient, const std::shared_ptr<TState>& AState)
{
    std::lock_guard lock(Registry().Mutex);
    Registry().Clients[static_cast<std::size_t>(AClient)] = AState;
}

void Unregister(int AClient, const TState* AState)
{
    std::lock_guard lock(Registry().Mutex);
    const auto entry = Registry().Clients.find(static_cast<std::size_t>(AClient));
    if (entry != Registry().Clients.end() && entry->second.lock().get() == AState)
        Registry().Clients.erase(entry);
}

void OnNotification(std::size_t AMessage, std::size_t AClient, SPDNotificationType AType)
{
    std::shared_ptr<TState> state;
    {
        std::lock_guard lock(Registry().Mutex);
        const auto entry = Registry().Clients.find(AClient);
        if (entry != Registry().Clients.end())
            state = entry->second.lock();
    }
    if (!state)
        return;
    std::lock_guard lock(state->Mutex);
    if (AType == SPD_EVENT_BEGIN)
        state->Speaking.insert(AMessage);
    else if (AType == SPD_EVENT_END || AType == SPD_EVENT_CANCEL)
        state->Speaking.erase(AMessage);
}

void CloseConnection(TState& AState)
{
    SPDConnection* connection = AState.Connection;
    if (!connection)
        return;
    int client;
    {
        std::lock_guard lock(AState.Mutex);
        AState.Connection = nullptr;
        AState.Socket = -1;
        client = AState.ClientId;
        AState.ClientId = -1;
        AState.Speaking.clear();
    }
    if (client >= 0)
        Unregister(client, &AState);
    // The server may hang: no farewell that waits for its answer.
    shutdown(connection->socket, SHUT_RDWR);
    spd_close(connection);
}

// The server's number for this connection, which its notices carry; -1 when not known. Asked
// here rather than with spd_get_client_id, which crashes when the connection breaks meanwhile.
int ClientId(SPDConnection* AConnection)
{
    char* reply = nullptr;
    const int status = spd_execute_command_with_reply(AConnection, "HISTORY GET CLIENT_ID", &reply);
    int client = -1;
    // "245-<number>\r\n245 OK CLIENT ID SENT\r\n"
    if (status == 0 && reply && std::strncmp(reply, "245-", 4) == 0) {
        char* end = nullptr;
        const long number = std::strtol(reply + 4, &end, 10);
        if (end != reply + 4 && *end == '\r' && number >= 0 && number <= INT_MAX)
            client = static_cast<int>(number);
    }
    std::free(reply);
    return client;
}

// Whether anything listens at a Unix socket address; other addresses are left to libspeechd.
// Saves libspeechd's whole connection attempt (and what it leaks on failing) while no server runs.
bool SomethingListens(const SPDConnectionAddress& AAddress)
{
    if (AAddress.method != SPD_METHOD_UNIX_SOCKET || !AAddress.unix_socket_name)
        return true;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(AAddress.unix_socket_name) >= sizeof(address.sun_path))
        return false;
    std::strcpy(address.sun_path, AAddress.unix_socket_name);
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0)
        return true;
    const bool listens = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 || errno == EAGAIN;
    close(probe);
    return listens;
}

bool OpenConnection(const std::shared_ptr<TState>& AState)
{
    if (AState->Connection)
        return true;
    char* error = nullptr;
    // SPEECHD_ADDRESS, else the user's own server socket in the runtime folder.
    SPDConnectionAddress* address = spd_get_default_address(&error);
    std::free(error);
    error = nullptr;
    if (!address)
        return false;
    if (!SomethingListens(*address)) {
        SPDConnectionAddress__free(address);
        return false;
    }
    // No autospawn: a server that is not running is not started for a text or two, so a user who
    // switched speech off is not suddenly spoken to.
    SPDConnection* connection = spd_open2("tickora", "main", nullptr, SPD_MODE_THREADED, address, 0, &error);
    SPDConnectionAddress__free(address);
    std::free(error);
    if (!connection)
        return false;
    {
        std::lock_guard lock(AState->Mutex);
        AState->Connection = connection;
        AState->Socket = connection->socket;
    }
    const int client = ClientId(connection);
    if (client < 0) {
        CloseConnection(*AState);
        return false;
    }
    {
        std::lock_guard lock(AState->Mutex);
        AState->ClientId = client;
    }
    Register(client, AState);
    connection->callback_begin = &OnNotification;
    connection->callback_end = &OnNotification;
    connection->callback_cancel = &OnNotification;
    if (spd_set_notification_on(connection, SPD_BEGIN) != 0 || spd_set_notification_on(connection, SPD_END) != 0
        || spd_set_notification_on(connection, SPD_CANCEL) != 0 || spd_set_language(connection, SpeechLanguage().c_str()) != 0) {
        CloseConnection(*AState);
        return false;
    }
    return true;
}

bool CarryOut(const std::shared_ptr<TState>& AState, TSpeechDispatcherClient::TRequest ARequest,
              const std::string& AText, bool ACancelFirst)
{
    using TRequest = TSpeechDispatcherClient::TRequest;
    if (!OpenConnection(AState))
        return false;
    if (ARequest == TRequest::rqReconnect)
        return true;
    {
        std::lock_guard lock(AState->Mutex);
        if (AState->Abandoned)
            return false;
    }
    SPDConnection* connection = AState->Connection;
    bool done = true;
    if (ARequest == TRequest::rqCancel || ACancelFirst)
        done = spd_cancel(connection) == 0;
    if (done && ARequest == TRequest::rqSay)
        done = spd_say(connection, Priority, AText.c_str()) >= 0;
    // Whether the server failed or went away, the next request starts on a fresh connection.
    if (!done)
        CloseConnection(*AState);
    return done;
}

void Work(std::shared_ptr<TState> AState)
{
    // A server that went away must not end the program: writes to its socket fail instead.
    // libspeechd's reader thread, started from here, inherits this.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);

    std::unique_lock lock(AState->Mutex);
    for (;;) {
        AState->Changed.wait(lock, [&] { return AState->HasRequest || AState->Quit; });
        if (AState->Quit)
            break;
        AState->HasRequest = false;
        const auto request = AState->Request;
        const std::string text = AState->Text;
        const bool cancelFirst = AState->CancelFirst;
        lock.unlock();
        const bool result = CarryOut(AState, request, text, cancelFirst);
        lock.lock();
        AState->Result = result;
        AState->Busy = false;
        // The server answered, whatever it answered: callers may wait for it again.
        if (request == TSpeechDispatcherClient::TRequest::rqReconnect)
            AState->Responsive = true;
        AState->Changed.notify_all();
    }
    lock.unlock();
    CloseConnection(*AState);
}

} // namespace

TSpeechDispatcherClient::TSpeechDispatcherClient(std::chrono::milliseconds AReplyTimeout)
    : FReplyTimeout(AReplyTimeout)
    , FState(std::make_shared<TState>())
{
}

TSpeechDispatcherClient::~TSpeechDispatcherClient()
{
    if (!FWorker.joinable())
        return;
    bool stuckInOpening;
    {
        std::lock_guard lock(FState->Mutex);
        FState->Quit = true;
        // A request still waiting for the server is freed by shutting its socket; one still
        // opening a connection has no socket yet and may wait for ever, so its thread is left to
        // end on its own (it holds the state it needs).
        if (FState->Busy && FState->Socket >= 0)
            shutdown(FState->Socket, SHUT_RDWR);
        stuckInOpening = FState->Busy && FState->Socket < 0;
        FState->Changed.notify_all();
    }
    if (stuckInOpening)
        FWorker.detach();
    else
        FWorker.join();
}

bool TSpeechDispatcherClient::Say(const std::string& AText, bool ACancelFirst)
{
    return Run(TRequest::rqSay, AText, ACancelFirst);
}

bool TSpeechDispatcherClient::Cancel()
{
    return Run(TRequest::rqCancel, {}, false);
}

bool TSpeechDispatcherClient::IsSpeaking() const
{
    std::lock_guard lock(FState->Mutex);
    // What a server that stopped answering is doing is not known: nothing of ours, as far as we can tell.
    return FState->Responsive && FState->Socket >= 0 && !FState->Speaking.empty();
}

bool TSpeechDispatcherClient::Run(TRequest ARequest, const std::string& AText, bool ACancelFirst)
{
    std::unique_lock lock(FState->Mutex);
    // The server still owes the answer to an earlier request.
    if (FState->Busy)
        return false;
    if (!FWorker.joinable())
        FWorker = std::thread(Work, FState);
    // After a request went unanswered, the server is only tried again in the background.
    const bool reconnectOnly = !FState->Responsive;
    FState->Request = reconnectOnly ? TRequest::rqReconnect : ARequest;
    FState->Text = AText;
    FState->CancelFirst = ACancelFirst;
    FState->HasRequest = true;
    FState->Busy = true;
    FState->Abandoned = false;
    FState->Changed.notify_all();
    if (reconnectOnly)
        return false;
    if (FState->Changed.wait_for(lock, FReplyTimeout, [&] { return !FState->Busy; }))
        return FState->Result;
    FState->Abandoned = true;
    FState->Responsive = false;
    if (FState->Socket >= 0)
        shutdown(FState->Socket, SHUT_RDWR);
    return false;
}
