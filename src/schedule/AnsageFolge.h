#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class TPlayer;

// Texts the program speaks at a sound: the time after the chime, an entry's text after its sound.
// A text waits for the end of its own sound, never for another's, so a long entry sound keeps no
// chime's time waiting; texts whose sounds end together are handed over in the order they came, and
// the speech queues them one after another. A sound whose end cannot be told keeps its text at
// most MaxWait. A text the speech did not take (a speech server that was slow to answer is asked
// again only in the background) is tried again every RetryPolls polls, RetryAttempts times in all,
// before it is given up: a reminder said a little late is better than one never said.
class TAnsageFolge {
public:
    // Speaks a text; whether any speech took it.
    using TSay = std::function<bool(const QString&)>;
    // Whether the sound a text waits for still plays.
    using TSounding = std::function<bool()>;

    explicit TAnsageFolge(TSay ASay);
    ~TAnsageFolge();
    TAnsageFolge(const TAnsageFolge&) = delete;
    TAnsageFolge& operator=(const TAnsageFolge&) = delete;

    // Speaks AText now; whether speech took it.
    bool SayNow(const QString& AText);
    // Speaks AText once ASounding answers false: at once when it is empty or answers false already.
    void SayAfter(const QString& AText, TSounding ASounding);
    // Hands over every waiting text whose sound has ended, and tries again those the speech did not
    // take; run by a timer while texts wait.
    void Poll();
    int Waiting() const { return static_cast<int>(FWaiting.size()); }
    // Drops every waiting text (the program ends, or the sounds they wait for are freed).
    void Clear();

    static constexpr int PollInterval = 100; // milliseconds
    static constexpr int MaxWait = 10 * 60 * 1000;
    static constexpr int RetryPolls = 10;     // a second
    static constexpr int RetryAttempts = 30;  // half a minute in all

private:
    struct TWaiting {
        QString Text;
        TSounding Sounding;
        QDeadlineTimer Deadline;
        int Attempts = 0;        // how often the speech did not take it
        int PollsToRetry = 0;    // polls left before the next attempt
    };

    // Speaks AWaiting's text, or keeps it for another attempt while attempts are left.
    void Attempt(TWaiting AWaiting);
    void Wait(TWaiting AWaiting);

    TSay FSay;
    std::vector<TWaiting> FWaiting;
    QTimer FTimer;
};

// Whether APlayer still plays the sound it was last given: started, not stopped, not failed, and
// not yet at its end.
bool StillSounding(const TPlayer& APlayer);
