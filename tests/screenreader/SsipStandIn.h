#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A stand-in Speech Dispatcher: it speaks the SSIP protocol on a Unix socket, keeps what arrived,
// and sends begin, end and cancel notices as the real server does. A test can make it hang (it
// reads but answers nothing, like a stopped server) or go away at once or on a given command.
class TSsipStandIn {
public:
    struct TMessage {
        int Client = 0;
        std::size_t Id = 0;
        std::string Text;
        std::string Language; // the client's language when the text came
        std::string Priority; // as the client set it, in lower case
    };

    // Listens at ASocketPath, which must not exist yet.
    explicit TSsipStandIn(std::string ASocketPath);
    ~TSsipStandIn();
    TSsipStandIn(const TSsipStandIn&) = delete;
    TSsipStandIn& operator=(const TSsipStandIn&) = delete;

    // The value for SPEECHD_ADDRESS.
    std::string Address() const { return "unix_socket:" + FSocketPath; }

    // From now on nothing is answered; what comes in is read and kept for later.
    void Hang();
    // Hangs as soon as a command beginning with ACommand (upper case) arrives, before answering it.
    void HangOn(const std::string& ACommand);
    // Answers again, first what came in meanwhile.
    void Resume();
    // Goes away at once: listener and connections closed, socket file removed.
    void GoAway();
    // Goes away as soon as a command beginning with ACommand (upper case) arrives, without answering it.
    void GoAwayOn(const std::string& ACommand);
    // Ends a message that was begun: the end notice goes to its client.
    void EndMessage(std::size_t AId);

    // Every command line as it came, data lines left out; and every text received.
    std::vector<std::string> Commands() const;
    std::vector<TMessage> Messages() const;
    // How many of the texts received read AText.
    std::size_t Said(const std::string& AText) const;
    // Connections of clients that introduced themselves (a connection that only looks whether the
    // server listens is no client), and every connection accepted at all.
    int Connections() const;
    int Accepted() const;
    // Waits until APredicate holds (checked whenever something arrives), at most ATimeout.
    bool WaitUntil(const std::function<bool()>& APredicate, int ATimeoutMs = 5000) const;

private:
    struct TClient;
    void Accept();
    void Serve(std::shared_ptr<TClient> AClient);
    void Answer(TClient& AClient, const std::string& ALine);
    void Send(TClient& AClient, const std::string& AText);
    bool Notified(const TClient& AClient, const char* AKind) const;

    std::string FSocketPath;
    int FListener = -1;
    int FWake[2] = {-1, -1};
    std::thread FAcceptor;

    mutable std::mutex FMutex;
    mutable std::condition_variable FChanged;
    bool FHanging = false;
    bool FGone = false;
    std::string FGoAwayOn;
    std::string FHangOn;
    int FNextClient = 1;
    int FNamed = 0;
    std::size_t FNextMessage = 1;
    std::vector<std::shared_ptr<TClient>> FClients;
    std::vector<std::thread> FServers;
    std::vector<std::string> FCommands;
    std::vector<TMessage> FMessages;
};
