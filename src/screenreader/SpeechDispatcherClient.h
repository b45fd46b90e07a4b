#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

// The program's own connection to Speech Dispatcher, through libspeechd. It is opened on first
// use (never by starting a server: with no server running, nothing is spoken) and opened again
// after the server went away. Texts are spoken in German at priority "message".
//
// libspeechd waits for every answer without a time limit, so its calls run on a thread of this
// client's own while the caller waits at most the reply timeout. A server that lets that time pass
// costs the caller this one wait: afterwards every call answers false at once, and in the
// background the client tries to reach the server again; once it answers, texts are spoken again.
class TSpeechDispatcherClient {
public:
    explicit TSpeechDispatcherClient(std::chrono::milliseconds AReplyTimeout);
    ~TSpeechDispatcherClient();
    TSpeechDispatcherClient(const TSpeechDispatcherClient&) = delete;
    TSpeechDispatcherClient& operator=(const TSpeechDispatcherClient&) = delete;

    // Queues AText (UTF-8, one line); ACancelFirst first cancels this client's earlier messages.
    // True when the server took it.
    bool Say(const std::string& AText, bool ACancelFirst);
    // Cancels this client's messages, spoken or waiting; other programs' speech goes on.
    bool Cancel();
    // One of this client's messages is being spoken, after the server's begin and end notices.
    bool IsSpeaking() const;

    enum class TRequest { rqSay, rqCancel, rqReconnect };
    struct TState;

private:
    bool Run(TRequest ARequest, const std::string& AText, bool ACancelFirst);

    std::chrono::milliseconds FReplyTimeout;
    std::shared_ptr<TState> FState;
    std::thread FWorker;
};
