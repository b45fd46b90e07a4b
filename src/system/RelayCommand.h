#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class TRelayStore;

// Commands with an answer through the relay: a later start of the program ("tickora --say-time")
// asks the running instance to do something and prints what it answers. Each caller writes its
// request under a name of its own into the relay store, so that callers at the same moment never
// overwrite each other, and waits for the answer of that name in a second store, the answer store,
// which nobody watches: an answer wakes no one but its caller. Qt-free.

// A request's value name in the relay store: the prefix and the caller's token.
inline constexpr char16_t kRelayValueCommandPrefix[] = u"ProgramCommand.";
// An answer's value name in the answer store: the prefix and the caller's token.
inline constexpr char16_t kRelayValueAnswerPrefix[] = u"ProgramAnswer.";

struct TRelayRequest {
    std::u16string Token;              // names the caller's answer
    std::vector<std::u16string> Words; // the command ("--say-time") and its arguments

    bool operator==(const TRelayRequest&) const = default;
};

struct TRelayAnswer {
    int ExitCode = 0;   // the caller's exit code: 0 done, 1 failed, 2 bad input
    std::u16string Text; // what the caller prints, in the running program's language

    bool operator==(const TRelayAnswer&) const = default;
};

// The answer store of the relay store AAppName ("Tickora-Antworten" for "Tickora").
std::u16string RelayAnswerStore(const std::u16string& AAppName);

// A request's words as one text value, and back. Any word survives, line breaks included.
std::u16string EncodeRequestWords(const std::vector<std::u16string>& AWords);
std::vector<std::u16string> DecodeRequestWords(const std::u16string& AText);
// An answer as one text value ("<exit code>\n<text>"), and back; false for a text of another form.
std::u16string EncodeAnswer(const TRelayAnswer& AAnswer);
bool DecodeAnswer(const std::u16string& AText, TRelayAnswer& AAnswer);

// A new caller token: this process's id, "-" and 64 random bits in hex.
std::u16string NewRelayToken();
// The process id at the start of a token; 0 when it has none.
std::uint32_t TokenProcessId(const std::u16string& AToken);

// The running instance's side. Takes every request out of AStore, appending those that are text to
// ARequests; a value that is no text is left where it is.
void TakeRelayRequests(TRelayStore& AStore, std::vector<TRelayRequest>& ARequests);
// Writes AAnswer for the caller AToken into the answer store of AAppName. Nothing is written for a
// caller that has ended meanwhile. False when it cannot be written.
bool WriteRelayAnswer(const std::u16string& AAppName, const std::u16string& AToken, const TRelayAnswer& AAnswer);

// The caller's side.
enum class TRelayCallResult {
    rcAnswered,   // Answer holds the running instance's answer
    rcNoInstance, // no instance runs; nothing was sent
    rcNotSent,    // the request could not be written; Problem says why
    rcNoAnswer    // no answer within the time allowed; the request was taken back if still there
};

struct TRelayCall {
    TRelayCallResult Result = TRelayCallResult::rcNoInstance;
    TRelayAnswer Answer;
    std::u16string Problem;
};

// The longest a caller waits for its answer: the running instance answers within a few
// milliseconds unless it is stuck.
inline constexpr std::chrono::milliseconds kRelayAnswerTimeout{5000};

// After this long without an answer a caller puts its request down anew, if it still lies there: a
// second chance for a request the running instance did not notice. It is never carried out twice, as
// only one of the caller and the instance can take it.
inline constexpr std::chrono::milliseconds kRelayRequestAgain{1000};

// Sends AWords to the instance whose window caption ends with ACaption through the relay of
// AAppName and waits at most ATimeout for its answer, putting the request down anew every
// ARequestAgain (never when that is not shorter than ATimeout). First removes answers left by callers
// that have ended without taking them.
TRelayCall CallRunningInstance(const std::u16string& AAppName, const std::u16string& ACaption,
                               const std::vector<std::u16string>& AWords,
                               std::chrono::milliseconds ATimeout = kRelayAnswerTimeout,
                               std::chrono::milliseconds ARequestAgain = kRelayRequestAgain);
