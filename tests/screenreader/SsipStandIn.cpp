#include "SsipStandIn.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <set>
#include <stdexcept>

// WriteMutex keeps a serving thread and EndMessage, called from a test, from interleaving bytes on
// one socket. Begun holds ids of queued messages not yet ended or cancelled. Data gathers a SPEAK
// body, with its lines joined by newlines.
struct TSsipStandIn::TClient {
    int Socket = -1;
    int Id = 0;
    std::mutex WriteMutex;
    std::string Language = "en";
    std::string Priority = "text";
    std::set<std::string> Notices;
    std::vector<std::size_t> Begun;
    bool ReceivingData = false;
    std::string Data;
};

namespace {

std::string Upper(std::string AText)
{
    std::transform(AText.begin(), AText.end(), AText.begin(), [](unsigned char c) { return std::toupper(c); });
    return AText;
}

std::string Lower(std::string AText)
{
    std::transform(AText.begin(), AText.end(), AText.begin(), [](unsigned char c) { return std::tolower(c); });
    return AText;
}

// Splits at every single space and keeps empty words: SET, two spaces, SELF gives SET, an empty
// word and SELF. A trailing space adds no empty last word, because the loop stops once start
// reaches the size.
std::vector<std::string> Words(const std::string& ALine)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < ALine.size()) {
        const auto end = ALine.find(' ', start);
        words.push_back(ALine.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return words;
}

// Builds a three-line notice. Event(702, 5, 2, END) gives 702-5, 702-2 and 702 END, each followed
// by CRLF; the dash marks the continued lines and the space marks the last one.
std::string Event(int ACode, std::size_t AMessage, int AClient, const char* AName)
{
    const std::string code = std::to_string(ACode);
    return code + "-" + std::to_string(AMessage) + "\r\n" + code + "-" + std::to_string(AClient) + "\r\n" + code + " "
           + AName + "\r\n";
}

} // namespace

TSsipStandIn::TSsipStandIn(std::string ASocketPath)
    : FSocketPath(std::move(ASocketPath))
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating NUL, so a path exactly as long as the array is
    // refused before strcpy.
    if (FSocketPath.size() >= sizeof(address.sun_path))
        throw std::runtime_error("socket path too long: " + FSocketPath);
    std::strcpy(address.sun_path, FSocketPath.c_str());
    FListener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The pipe lets GoAway wake the poll in Accept. Any failing step throws with errno's text.
    if (FListener < 0 || bind(FListener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || listen(FListener, 16) != 0 || pipe(FWake) != 0)
        throw std::runtime_error("cannot listen at " + FSocketPath + ": " + std::strerror(errno));
    // The acceptor starts last, after the listener and the pipe it polls exist.
    FAcceptor = std::thread([this] { Accept(); });
}

TSsipStandIn::~TSsipStandIn()
{
    // GoAway comes first, so the acceptor and every serving thread leave their loops. The servers
    // are joined outside the lock, because a serving thread needs FMutex to finish. Sockets are
    // closed only after every join, so no thread reads a closed descriptor.
    GoAway();
    if (FAcceptor.joinable())
        FAcceptor.join();
    std::vector<std::thread> servers;
    {
        std::lock_guard lock(FMutex);
        servers.swap(FServers);
    }
    for (auto& server : servers)
        server.join();
    for (const auto& client : FClients)
        close(client->Socket);
    for (int& end : FWake)
        if (end >= 0)
            close(end);
}

void TSsipStandIn::Accept()
{
    for (;;) {
        // A byte on the wake pipe ends the thread. EINTR leads to another poll, and any other poll
        // failure also ends the thread.
        pollfd waiting[2] = {{FListener, POLLIN, 0}, {FWake[0], POLLIN, 0}};
        if (poll(waiting, 2, -1) < 0 && errno != EINTR)
            return;
        if (waiting[1].revents)
            return;
        if (!(waiting[0].revents & POLLIN))
            continue;
        const int socket = accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        auto client = std::make_shared<TClient>();
        client->Socket = socket;
        // The lock covers both the FGone check and the registration. A connection accepted after
        // GoAway is therefore closed, instead of being served on a socket that GoAway never shut
        // down.
        std::lock_guard lock(FMutex);
        if (FGone) {
            close(socket);
            return;
        }
        client->Id = FNextClient++;
        FClients.push_back(client);
        FServers.emplace_back([this, client] { Serve(client); });
        FChanged.notify_all();
    }
}

void TSsipStandIn::Serve(std::shared_ptr<TClient> AClient)
{
    // A line may arrive split across reads, or several lines in one read, so input gathers in
    // pending until a CRLF appears.
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t length = read(AClient->Socket, buffer, sizeof(buffer));
        if (length <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(length));
        std::size_t end;
        while ((end = pending.find("\r\n")) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 2);
            std::unique_lock lock(FMutex);
            // HangOn fires once: the prefix is cleared and hanging set before the matching line is
            // answered. Lines inside a SPEAK body never trigger it.
            if (!FHangOn.empty() && !AClient->ReceivingData && Upper(line).rfind(FHangOn, 0) == 0) {
                FHangOn.clear();
                FHanging = true;
            }
            // Lines already read wait here while the server hangs, so Resume answers them in
            // order. GoAway instead ends the thread without answering.
            FChanged.wait(lock, [&] { return !FHanging || FGone; });
            if (FGone)
                return;
            lock.unlock();
            Answer(*AClient, line);
        }
    }
    // Reached when the peer closed the connection or the read failed.
    std::lock_guard lock(FMutex);
    FChanged.notify_all();
}

void TSsipStandIn::Answer(TClient& AClient, const std::string& ALine)
{
    if (AClient.ReceivingData) {
        if (ALine != ".") {
            // A data line starting with a dot comes with a second one.
            const std::string line = ALine.rfind("..", 0) == 0 ? ALine.substr(1) : ALine;
            AClient.Data += (AClient.Data.empty() ? "" : "\n") + line;
            return;
        }
        // A lone dot ends the body. The message takes the next id under the lock and is recorded
        // with the client's language and priority as they stand now.
        AClient.ReceivingData = false;
        std::size_t id;
        {
            std::lock_guard lock(FMutex);
            id = FNextMessage++;
            FMessages.push_back({AClient.Id, id, AClient.Data, AClient.Language, AClient.Priority});
            FChanged.notify_all();
        }
        Send(AClient, "225-" + std::to_string(id) + "\r\n225 OK MESSAGE QUEUED\r\n");
        // The begin notice goes out only if the client turned on begin or all. The id joins Begun
        // either way, so EndMessage and CANCEL SELF can find it.
        if (Notified(AClient, "begin"))
            Send(AClient, Event(701, id, AClient.Id, "BEGIN"));
        std::lock_guard lock(FMutex);
        AClient.Begun.push_back(id);
        return;
    }

    // Commands match in upper case, but FCommands keeps each line as sent, and values such as the
    // language keep their case.
    const std::string command = Upper(ALine);
    bool goAway;
    {
        std::lock_guard lock(FMutex);
        FCommands.push_back(ALine);
        FChanged.notify_all();
        // The line is recorded before the server goes away, and it is never answered.
        goAway = !FGoAwayOn.empty() && command.rfind(FGoAwayOn, 0) == 0;
    }
    if (goAway) {
        GoAway();
        return;
    }
    const auto words = Words(ALine);
    if (command.rfind("SET SELF CLIENT_NAME", 0) == 0) {
        {
            std::lock_guard lock(FMutex);
            ++FNamed;
        }
        Send(AClient, "208 OK CLIENT NAME SET\r\n");
    } else if (command.rfind("SET SELF NOTIFICATION", 0) == 0 && words.size() == 5) {
        {
            std::lock_guard lock(FMutex);
            if (Lower(words[4]) == "on")
                AClient.Notices.insert(Lower(words[3]));
            else
                AClient.Notices.erase(Lower(words[3]));
        }
        Send(AClient, "220 OK NOTIFICATION SET\r\n");
    } else if (command.rfind("SET SELF LANGUAGE", 0) == 0 && words.size() == 4) {
        AClient.Language = words[3];
        Send(AClient, "201 OK LANGUAGE SET\r\n");
    } else if (command.rfind("SET SELF PRIORITY", 0) == 0 && words.size() == 4) {
        AClient.Priority = Lower(words[3]);
        Send(AClient, "202 OK PRIORITY SET\r\n");
    } else if (command == "HISTORY GET CLIENT_ID") {
        Send(AClient, "245-" + std::to_string(AClient.Id) + "\r\n245 OK CLIENT ID SENT\r\n");
    } else if (command == "SPEAK") {
        AClient.ReceivingData = true;
        AClient.Data.clear();
        Send(AClient, "230 OK RECEIVING DATA\r\n");
    } else if (command == "CANCEL SELF") {
        // Begun is emptied under the lock. The 210 reply comes first, then one 703 notice per
        // begun message if cancel notices are on.
        std::vector<std::size_t> begun;
        {
            std::lock_guard lock(FMutex);
            begun.swap(AClient.Begun);
        }
        Send(AClient, "210 OK CANCELED\r\n");
        if (Notified(AClient, "cancel"))
            for (const auto id : begun)
                Send(AClient, Event(703, id, AClient.Id, "CANCELED"));
    } else if (command == "QUIT") {
        Send(AClient, "231 HAPPY HACKING\r\n");
        // The shutdown makes the next read in Serve see end of stream, so the serving thread ends.
        shutdown(AClient.Socket, SHUT_RDWR);
    } else {
        Send(AClient, "300 UNKNOWN COMMAND\r\n");
    }
}

bool TSsipStandIn::Notified(const TClient& AClient, const char* AKind) const
{
    std::lock_guard lock(FMutex);
    // A notice of kind all stands for every kind.
    return AClient.Notices.count(AKind) || AClient.Notices.count("all");
}

void TSsipStandIn::Send(TClient& AClient, const std::string& AText)
{
    std::lock_guard lock(AClient.WriteMutex);
    std::size_t sent = 0;
    while (sent < AText.size()) {
        // Loops because send may write only part of the text. MSG_NOSIGNAL keeps a closed peer
        // from raising SIGPIPE, and an error drops the rest.
        const ssize_t length = ::send(AClient.Socket, AText.data() + sent, AText.size() - sent, MSG_NOSIGNAL);
        if (length <= 0)
            return;
        sent += static_cast<std::size_t>(length);
    }
}

void TSsipStandIn::Hang()
{
    std::lock_guard lock(FMutex);
    FHanging = true;
}

void TSsipStandIn::HangOn(const std::string& ACommand)
{
    std::lock_guard lock(FMutex);
    FHangOn = ACommand;
}

void TSsipStandIn::Resume()
{
    std::lock_guard lock(FMutex);
    FHanging = false;
    FChanged.notify_all();
}

void TSsipStandIn::GoAwayOn(const std::string& ACommand)
{
    std::lock_guard lock(FMutex);
    FGoAwayOn = ACommand;
}

void TSsipStandIn::GoAway()
{
    std::lock_guard lock(FMutex);
    FGone = true;
    // Only the first call unlinks the socket file, closes the listener and writes the wake byte,
    // since FListener is then -1. Every call shuts down each connection, so blocked reads in Serve
    // return.
    if (FListener >= 0) {
        unlink(FSocketPath.c_str());
        close(FListener);
        FListener = -1;
        if (FWake[1] >= 0) {
            const char wake = 1;
            [[maybe_unused]] const auto written = write(FWake[1], &wake, 1);
        }
    }
    for (const auto& client : FClients)
        shutdown(client->Socket, SHUT_RDWR);
    FChanged.notify_all();
}

void TSsipStandIn::EndMessage(std::size_t AId)
{
    // Searches every client's Begun list, and an unknown or already ended id does nothing. The
    // notice is sent after the lock is released, because Notified takes FMutex again.
    std::shared_ptr<TClient> owner;
    {
        std::lock_guard lock(FMutex);
        for (const auto& client : FClients) {
            auto begun = std::find(client->Begun.begin(), client->Begun.end(), AId);
            if (begun != client->Begun.end()) {
                client->Begun.erase(begun);
                owner = client;
            }
        }
    }
    if (owner && Notified(*owner, "end"))
        Send(*owner, Event(702, AId, owner->Id, "END"));
}

std::vector<std::string> TSsipStandIn::Commands() const
{
    std::lock_guard lock(FMutex);
    return FCommands;
}

std::vector<TSsipStandIn::TMessage> TSsipStandIn::Messages() const
{
    std::lock_guard lock(FMutex);
    return FMessages;
}

std::size_t TSsipStandIn::Said(const std::string& AText) const
{
    std::lock_guard lock(FMutex);
    return static_cast<std::size_t>(std::count_if(FMessages.begin(), FMessages.end(),
                                                  [&](const TMessage& AMessage) { return AMessage.Text == AText; }));
}

// Counts SET SELF CLIENT_NAME commands, not sockets, so a client that names itself twice counts
// twice.
int TSsipStandIn::Connections() const
{
    std::lock_guard lock(FMutex);
    return FNamed;
}

// FClients never shrinks, so this counts every connection ever accepted.
int TSsipStandIn::Accepted() const
{
    std::lock_guard lock(FMutex);
    return static_cast<int>(FClients.size());
}

bool TSsipStandIn::WaitUntil(const std::function<bool()>& APredicate, int ATimeoutMs) const
{
    // The predicate is checked again at least every 10 ms and after each notification. Once the
    // deadline passes with the predicate still false, the answer is false.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ATimeoutMs);
    // The predicate takes the lock itself; short waits make up for a notice between its check and the wait.
    while (!APredicate()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::unique_lock lock(FMutex);
        FChanged.wait_for(lock, std::chrono::milliseconds(10));
    }
    return true;
}
