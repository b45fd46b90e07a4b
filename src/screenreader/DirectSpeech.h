#pragma once

#include <memory>
#include <string>

// Speech without a screen reader: straight to the system's speech service where the platform has
// one (Speech Dispatcher on Linux), else nothing. The connection is opened on first use.
class TDirectSpeech {
public:
    TDirectSpeech();
    ~TDirectSpeech();
    TDirectSpeech(const TDirectSpeech&) = delete;
    TDirectSpeech& operator=(const TDirectSpeech&) = delete;

    // Queues S behind what this program said before; true when the speech service took it.
    bool Say(const std::u16string& S);

    struct TImpl;

private:
    std::unique_ptr<TImpl> FImpl;
};
