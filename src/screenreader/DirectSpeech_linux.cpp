#include "screenreader/DirectSpeech.h"

#include "screenreader/SpeechDispatcherClient.h"
#include "screenreader/SpeechText.h"

#include <chrono>

namespace {
// A speech server that does not answer holds the caller up this long, once.
constexpr std::chrono::milliseconds ReplyTimeout{250};
} // namespace

struct TDirectSpeech::TImpl {
    // Made on first use: a program that never speaks this way starts no thread for it.
    std::unique_ptr<TSpeechDispatcherClient> Client;
};

TDirectSpeech::TDirectSpeech()
    : FImpl(std::make_unique<TImpl>())
{
}

TDirectSpeech::~TDirectSpeech() = default;

bool TDirectSpeech::Say(const std::u16string& S)
{
    if (S.empty())
        return false;
    if (!FImpl->Client)
        FImpl->Client = std::make_unique<TSpeechDispatcherClient>(ReplyTimeout);
    return FImpl->Client->Say(SpeechText(S), false);
}
