/*
 * Carries commands from a later start to the running instance, and its answers back, through two
 * relay stores. The caller writes its words under a token-named value and polls the answer store
 * every 10 ms. While the request is still untaken it rewrites it every ARequestAgain, and it takes
 * it back at the deadline. The instance takes requests with TakeRelayRequests and replies with
 * WriteRelayAnswer. Tokens start with the caller's process id, which lets either side drop the
 * answers of callers that have ended.
 */
#include "system/RelayCommand.h"

#include "system/ProcessIds.h"
#include "system/RelayStore.h"
#include "system/SystemTexts.h"
#include "system/WindowLookup.h"

#include <random>
#include <thread>

namespace {

// How often a caller looks for its answer while it waits.
constexpr std::chrono::milliseconds kAnswerLook{10};

bool StartsWith(const std::u16string& AText, const std::u16string& APrefix)
{
    return AText.size() >= APrefix.size() && AText.compare(0, APrefix.size(), APrefix) == 0;
}

std::u16string Ascii(const std::string& AText)
{
    return std::u16string(AText.begin(), AText.end());
}

// Removes the answers whose callers have ended: a caller killed while it waited, or one that gave up
// before a late answer came.
void RemoveAnswersOfEndedCallers(const std::u16string& AAppName)
{
    // The store is opened without creating it: when no answer store exists there is nothing to
    // clean.
    const std::unique_ptr<TRelayStore> answers = OpenRelayStore(RelayAnswerStore(AAppName), false);
    if (!answers)
        return;
    const std::u16string prefix = kRelayValueAnswerPrefix;
    for (const std::u16string& name : answers->ValueNames()) {
        // A token with no readable process id yields 0, which ProcessRuns treats as not running,
        // so such answers are removed too.
        if (!StartsWith(name, prefix) || ProcessRuns(TokenProcessId(name.substr(prefix.size()))))
            continue;
        std::u16string ignored;
        answers->TakeValue(name, ignored);
    }
    answers->DeleteIfEmpty();
}

// Takes the answer for AToken if it is there.
bool TakeAnswer(const std::u16string& AAppName, const std::u16string& AToken, TRelayAnswer& AAnswer)
{
    const std::unique_ptr<TRelayStore> answers = OpenRelayStore(RelayAnswerStore(AAppName), false);
    if (!answers)
        return false;
    std::u16string text;
    const bool taken = answers->TakeValue(kRelayValueAnswerPrefix + AToken, text) == TRelayStore::TTakeResult::trTaken;
    answers->DeleteIfEmpty();
    if (!taken)
        return false;
    // A malformed answer still ends the wait: it becomes exit code 1 with a message in place of
    // the text.
    if (!DecodeAnswer(text, AAnswer))
        AAnswer = TRelayAnswer{1, SystemTexts::translate("RelayCommand", "Tickora hat unverständlich geantwortet.")};
    return true;
}

} // namespace

std::u16string RelayAnswerStore(const std::u16string& AAppName)
{
    return AAppName + u"-Antworten";
}

std::u16string EncodeRequestWords(const std::vector<std::u16string>& AWords)
{
    // One word a line; a backslash and a line break inside a word are written as \\ and \n.
    std::u16string text;
    for (std::size_t i = 0; i < AWords.size(); ++i) {
        if (i > 0)
            text += u'\n';
        for (const char16_t c : AWords[i]) {
            if (c == u'\\')
                text += u"\\\\";
            else if (c == u'\n')
                text += u"\\n";
            else
                text += c;
        }
    }
    return text;
}

std::vector<std::u16string> DecodeRequestWords(const std::u16string& AText)
{
    std::vector<std::u16string> words(1);
    // A backslash escapes the next character: followed by n it gives a line break, otherwise that
    // character itself. A final lone backslash stays as written, and an empty text gives one empty
    // word.
    for (std::size_t i = 0; i < AText.size(); ++i) {
        const char16_t c = AText[i];
        if (c == u'\n')
            words.emplace_back();
        else if (c == u'\\' && i + 1 < AText.size()) {
            ++i;
            words.back() += AText[i] == u'n' ? u'\n' : AText[i];
        } else
            words.back() += c;
    }
    return words;
}

std::u16string EncodeAnswer(const TRelayAnswer& AAnswer)
{
    return Ascii(std::to_string(AAnswer.ExitCode)) + u'\n' + AAnswer.Text;
}

bool DecodeAnswer(const std::u16string& AText, TRelayAnswer& AAnswer)
{
    // Only a single digit is read as the exit code, so "2", a line break and "Bad input" give 2
    // and "Bad input".
    if (AText.size() < 2 || AText[0] < u'0' || AText[0] > u'9' || AText[1] != u'\n')
        return false;
    AAnswer = TRelayAnswer{AText[0] - u'0', AText.substr(2)};
    return true;
}

std::u16string NewRelayToken()
{
    std::random_device random;
    // Two draws are combined, the first shifted into the upper 32 bits.
    const std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(16, '0');
    // Sixteen digits are written, from the most significant nibble down; for example, 255 gives
    // 00000000000000ff.
    for (int i = 0; i < 16; ++i)
        hex[static_cast<std::size_t>(i)] = kHex[(bits >> (60 - 4 * i)) & 0xF];
    return Ascii(std::to_string(CurrentProcessId()) + "-" + hex);
}

std::uint32_t TokenProcessId(const std::u16string& AToken)
{
    std::uint64_t id = 0;
    std::size_t i = 0;
    // At most 10 digits are read. "1234-ab" gives 1234, while "abc", "1234" and an 11-digit number
    // give 0, because no '-' follows the digits.
    for (; i < AToken.size() && AToken[i] >= u'0' && AToken[i] <= u'9' && i < 10; ++i)
        id = id * 10 + static_cast<std::uint64_t>(AToken[i] - u'0');
    if (i == 0 || i >= AToken.size() || AToken[i] != u'-' || id > 0xFFFFFFFFu)
        return 0;
    return static_cast<std::uint32_t>(id);
}

void TakeRelayRequests(TRelayStore& AStore, std::vector<TRelayRequest>& ARequests)
{
    const std::u16string prefix = kRelayValueCommandPrefix;
    for (const std::u16string& name : AStore.ValueNames()) {
        // A name that is just the prefix has no token to answer to and is skipped.
        if (!StartsWith(name, prefix) || name.size() == prefix.size())
            continue;
        std::u16string text;
        if (AStore.TakeValue(name, text) == TRelayStore::TTakeResult::trTaken)
            ARequests.push_back(TRelayRequest{name.substr(prefix.size()), DecodeRequestWords(text)});
    }
}

// Returns true for an ended caller: there is nothing to write, which counts as success.
bool WriteRelayAnswer(const std::u16string& AAppName, const std::u16string& AToken, const TRelayAnswer& AAnswer)
{
    // A caller that has ended would leave its answer lying there for good.
    if (!ProcessRuns(TokenProcessId(AToken)))
        return true;
    const std::unique_ptr<TRelayStore> answers = OpenRelayStore(RelayAnswerStore(AAppName), true);
    return answers && answers->WriteValue(kRelayValueAnswerPrefix + AToken, EncodeAnswer(AAnswer));
}

TRelayCall CallRunningInstance(const std::u16string& AAppName, const std::u16string& ACaption,
                               const std::vector<std::u16string>& AWords, std::chrono::milliseconds ATimeout,
                               std::chrono::milliseconds ARequestAgain)
{
    TRelayCall call;
    // No window with that caption means no instance: the default result rcNoInstance is returned
    // without touching either store.
    if (FindWindowByCaption(ACaption) == 0)
        return call;
    RemoveAnswersOfEndedCallers(AAppName);
    const std::u16string token = NewRelayToken();
    const std::u16string requestName = kRelayValueCommandPrefix + token;
    {
        // The store is closed at the end of this block, before the wait begins.
        const std::unique_ptr<TRelayStore> store = OpenRelayStore(AAppName, true);
        if (!store || !store->WriteValue(requestName, EncodeRequestWords(AWords))) {
            call.Result = TRelayCallResult::rcNotSent;
            call.Problem = RelayStoreProblem(AAppName);
            return call;
        }
    }
    // Example with the defaults: sent at 0 ms, the request is put down anew at about 1000, 2000,
    // 3000 and 4000 ms, and the loop ends at 5000 ms.
    const auto sent = std::chrono::steady_clock::now();
    const auto deadline = sent + ATimeout;
    auto again = sent + ARequestAgain;
    for (;;) {
        if (TakeAnswer(AAppName, token, call.Answer)) {
            call.Result = TRelayCallResult::rcAnswered;
            return call;
        }
        const auto now = std::chrono::steady_clock::now();
        // The deadline is checked before the rewrite, so when ARequestAgain is not shorter than
        // ATimeout the loop ends before any rewrite.
        if (now >= deadline)
            break;
        if (now >= again) {
            again = now + ARequestAgain;
            // Taken back only while nobody else has taken it, so it is never carried out twice.
            std::u16string text;
            const std::unique_ptr<TRelayStore> store = OpenRelayStore(AAppName, false);
            if (store && store->TakeValue(requestName, text) == TRelayStore::TTakeResult::trTaken)
                store->WriteValue(requestName, text);
        }
        std::this_thread::sleep_for(kAnswerLook);
    }
    // The running instance is stuck: it must not carry the command out later, when nobody waits.
    if (const std::unique_ptr<TRelayStore> store = OpenRelayStore(AAppName, false)) {
        std::u16string ignored;
        store->TakeValue(requestName, ignored);
    }
    // It may have answered just now.
    if (TakeAnswer(AAppName, token, call.Answer)) {
        call.Result = TRelayCallResult::rcAnswered;
        return call;
    }
    call.Result = TRelayCallResult::rcNoAnswer;
    return call;
}
