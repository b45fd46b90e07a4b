// Commands with an answer through the relay: callers at the same moment, answers left by callers
// that ended, no instance, an instance that does not answer, and what is left behind.
#include "RelayTestSupport.h"

#include "TestEnvironment.h"
#include "system/LxRegistryWatcher.h"
#include "system/ProcessIds.h"
#include "system/RelayCommand.h"
#include "system/RelayStore.h"
#include "system/SingleInstance.h"
#include "system/WindowLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <ostream>
#include <string>

using namespace RelayTest;

namespace {

// Upper bound for every wait on the watcher or on a call. The parameterised test also adds it to
// its longer bound.
constexpr int kTimeoutMs = 20000;

// Folder holding the answers below the runtime folder. The tests expect it to be gone once no
// answer is left.
QString AnswerFolder()
{
    return RuntimeFolder() + "/Tickora-Antworten";
}

// Lists hidden and system files too, sorted by name, so that a failure message shows everything
// that was left behind.
QStringList AnswerEntries()
{
    return QDir(AnswerFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The id of a process that does not run: a caller that has ended.
std::uint32_t EndedProcessId()
{
    // Counts up from 4000000 to the first id with no running process. If 4000000 runs, 4000001 is
    // tried next, and so on.
    std::uint32_t id = 4000000;
    while (ProcessRuns(id))
        ++id;
    return id;
}

// The test process plays the running instance: its caption is published, and with Watch its relay
// watcher hands the commands to a recording window.
class RelayCommandTest : public testing::Test {
protected:
    // Publishing the caption makes CallRunningInstance see a running instance. TearDown destroys
    // the watcher before it withdraws the caption.
    void SetUp() override { ASSERT_TRUE(PublishWindowCaption(kSingleInstanceName)); }
    void TearDown() override
    {
        FWatcher.reset();
        WithdrawWindowCaption();
    }

    // Creates the watcher on the recording window. It then waits for the watcher's first read, so
    // the tests start only once the watcher has looked at the store.
    void Watch()
    {
        FWatcher = std::make_unique<TWatchRegistrySettings>(&FWindow, QStringLiteral("Tickora"));
        ASSERT_TRUE(QTest::qWaitFor([this] { return FWatcher->ReadCount() >= 1; }, kTimeoutMs));
    }

    // Calls the instance from another thread, as another process would, while this thread runs the
    // window's queued calls.
    static std::future<TRelayCall> CallFromAnotherThread(std::vector<std::u16string> AWords,
                                                         std::chrono::milliseconds ATimeout = kRelayAnswerTimeout)
    {
        // launch::async forces a real thread. The words are captured by value, so the thread owns
        // its copy.
        return std::async(std::launch::async, [AWords, ATimeout] {
            return CallRunningInstance(u"Tickora", kSingleInstanceName, AWords, ATimeout);
        });
    }

    // Polls the future with a zero wait inside qWaitFor, so this thread keeps running events until
    // the answer is ready. Only then does it call get(), which can no longer block.
    static TRelayCall Wait(std::future<TRelayCall>& ACall)
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return ACall.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, kTimeoutMs));
        return ACall.get();
    }

    // Records each command carried out in Calls, and in OffMainThread whether any of them ran off
    // the main thread.
    TRecordingReceiver FWindow;
    std::unique_ptr<TWatchRegistrySettings> FWatcher;
};

// Four calls run at once. Each answer must echo its own word, for example "erledigt: --probe
// zwei", so crossed answers would show. The commands are compared sorted, because the order of
// arrival is free. Afterwards the answer folder must be gone at once, and the relay folder in
// time.
TEST_F(RelayCommandTest, CallersAtTheSameMomentEachGetTheirOwnAnswerAndLeaveNothingBehind)
{
    Watch();
    std::vector<std::future<TRelayCall>> calls;
    for (const char16_t* word : {u"eins", u"zwei", u"drei", u"vier"})
        calls.push_back(CallFromAnotherThread({u"--probe", word}));
    QStringList expected;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const TRelayCall call = Wait(calls[i]);
        const QString word = QStringList{"eins", "zwei", "drei", "vier"}.at(static_cast<qsizetype>(i));
        EXPECT_EQ(call.Result, TRelayCallResult::rcAnswered) << word.toStdString();
        EXPECT_EQ(QString::fromStdU16String(call.Answer.Text), "erledigt: --probe " + word);
        EXPECT_EQ(call.Answer.ExitCode, 0);
        expected << "command --probe " + word;
    }
    QStringList received = FWindow.Calls;
    received.sort();
    expected.sort();
    EXPECT_EQ(received, expected);
    EXPECT_FALSE(FWindow.OffMainThread);
    // Nothing lies about that would keep the watcher reading every few seconds, nor an answer.
    EXPECT_FALSE(QFileInfo::exists(AnswerFolder())) << AnswerEntries().join(", ").toStdString();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QFileInfo::exists(RelayFolder()); }, kTimeoutMs))
        << RelayEntries().join(", ").toStdString();
}

// Callers one after another and side by side. Without putting its request down a second time, a
// caller relies on the watcher noticing each request by itself, also one that arrives while it reads
// or carries out another; putting it down anew all the time, it must still be carried out once.
struct TRequestAgainCase {
    // Name printed for the case in test names and messages.
    const char* Name;
    // Interval after which a caller puts its request down again. In the "Never" case it equals the
    // answer timeout, so the call gives up first.
    std::chrono::milliseconds RequestAgain;
};

// Lets GoogleTest print the case by its name.
void PrintTo(const TRequestAgainCase& ACase, std::ostream* AStream)
{
    *AStream << ACase.Name;
}

class RelayCallersTest : public RelayCommandTest, public testing::WithParamInterface<TRequestAgainCase> {};

// Four threads each make ten calls one after another. The bound on each wait is therefore ten
// answer timeouts plus kTimeoutMs.
TEST_P(RelayCallersTest, ManyCallersInQuickSuccessionAreEachAnsweredAndCarriedOutOnce)
{
    Watch();
    constexpr int kCallers = 4;
    constexpr int kCallsEach = 10;
    const std::chrono::milliseconds requestAgain = GetParam().RequestAgain;
    std::vector<std::future<std::vector<TRelayCall>>> callers;
    for (int caller = 0; caller < kCallers; ++caller) {
        callers.push_back(std::async(std::launch::async, [caller, requestAgain] {
            std::vector<TRelayCall> calls;
            for (int i = 0; i < kCallsEach; ++i) {
                // Words such as "2-7" are unique across all forty calls, so a lost command or a
                // command carried out twice shows up in Calls.
                const std::u16string word = QString("%1-%2").arg(caller).arg(i).toStdU16String();
                calls.push_back(CallRunningInstance(u"Tickora", kSingleInstanceName, {u"--probe", word},
                                                    kRelayAnswerTimeout, requestAgain));
            }
            return calls;
        }));
    }
    QStringList expected;
    for (int caller = 0; caller < kCallers; ++caller) {
        auto& calls = callers[static_cast<std::size_t>(caller)];
        ASSERT_TRUE(QTest::qWaitFor([&] { return calls.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                                    kCallsEach * static_cast<int>(kRelayAnswerTimeout.count()) + kTimeoutMs));
        const std::vector<TRelayCall> answered = calls.get();
        for (int i = 0; i < kCallsEach; ++i) {
            const QString word = QString("%1-%2").arg(caller).arg(i);
            const TRelayCall& call = answered[static_cast<std::size_t>(i)];
            EXPECT_EQ(call.Result, TRelayCallResult::rcAnswered) << word.toStdString();
            EXPECT_EQ(QString::fromStdU16String(call.Answer.Text), "erledigt: --probe " + word);
            expected << "command --probe " + word;
        }
    }
    // Each carried out once: none lost, none twice.
    QStringList received = FWindow.Calls;
    received.sort();
    expected.sort();
    EXPECT_EQ(received, expected);
}

// The lambda names each instance after its case, so the suffixes are "Never" and "AtEveryLook".
INSTANTIATE_TEST_SUITE_P(
    RequestAgain, RelayCallersTest,
    testing::Values(TRequestAgainCase{"Never", kRelayAnswerTimeout},
                    TRequestAgainCase{"AtEveryLook", std::chrono::milliseconds(1)}),
    [](const testing::TestParamInfo<TRequestAgainCase>& AInfo) { return std::string(AInfo.param.Name); });

// A stale answer is stored under the id of an ended process before the watcher starts. The new
// caller must get "erledigt: --probe neu", not "alt", and the answer folder must be gone
// afterwards, stale entry included.
TEST_F(RelayCommandTest, AnAnswerLeftByACallerThatEndedIsRemovedAndNeverTakenForAnother)
{
    const std::u16string staleToken = QString::number(EndedProcessId()).toStdU16String() + u"-00000000deadbeef";
    {
        const std::unique_ptr<TRelayStore> answers = OpenRelayStore(RelayAnswerStore(u"Tickora"), true);
        ASSERT_TRUE(answers);
        ASSERT_TRUE(answers->WriteValue(kRelayValueAnswerPrefix + staleToken, EncodeAnswer({0, u"alt"})));
    }
    ASSERT_EQ(AnswerEntries().size(), 1);

    Watch();
    std::future<TRelayCall> call = CallFromAnotherThread({u"--probe", u"neu"});
    const TRelayCall answered = Wait(call);
    EXPECT_EQ(answered.Result, TRelayCallResult::rcAnswered);
    EXPECT_EQ(answered.Answer.Text, u"erledigt: --probe neu");
    EXPECT_FALSE(QFileInfo::exists(AnswerFolder())) << AnswerEntries().join(", ").toStdString();
}

// The call reports success, yet nothing is written, so the answer folder is never created.
TEST_F(RelayCommandTest, AnAnswerForACallerThatHasEndedIsNotWritten)
{
        EXPECT_TRUE(WriteRelayAnswer(u"Tickora", QString::number(EndedProcessId()).toStdU16String() + u"-0123456789abcdef",
                                 TRelayAnswer{0, u"zu sp\u00E4t"}));
    EXPECT_FALSE(QFileInfo::exists(AnswerFolder()));
}

// With the caption withdrawn, the call gives rcNoInstance without creating the relay or the answer
// folder.
TEST_F(RelayCommandTest, WithoutARunningInstanceNothingIsSent)
{
    WithdrawWindowCaption();
    const TRelayCall call = CallRunningInstance(u"Tickora", kSingleInstanceName, {u"--probe"});
    EXPECT_EQ(call.Result, TRelayCallResult::rcNoInstance);
    EXPECT_FALSE(QFileInfo::exists(RelayFolder()));
    EXPECT_FALSE(QFileInfo::exists(AnswerFolder()));
}

// With a 200 ms timeout, the call gives up well inside ten seconds and takes back its
// "ProgramCommand." entry. A watcher started afterwards therefore records no command.
TEST_F(RelayCommandTest, AnInstanceThatDoesNotAnswerIsGivenUpAndItsRequestTakenBack)
{
    // The caption is there, but nothing takes the request.
    const auto started = std::chrono::steady_clock::now();
    const TRelayCall call =
        CallRunningInstance(u"Tickora", kSingleInstanceName, {u"--probe"}, std::chrono::milliseconds(200));
    EXPECT_EQ(call.Result, TRelayCallResult::rcNoAnswer);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    for (const QString& entry : RelayEntries())
        EXPECT_FALSE(entry.startsWith("ProgramCommand.")) << entry.toStdString();

    // Started later, the instance does not carry out what nobody waits for any more.
    Watch();
    EXPECT_TRUE(FWindow.Calls.isEmpty()) << FWindow.Calls.join(", ").toStdString();
}

// The request is named after this process, so its caller is alive, yet it is discarded because it
// was left before the watcher started. qWait(0) runs pending events once, so a queued command
// would already have reached the window.
TEST_F(RelayCommandTest, RequestsLeftBeforeTheStartAreDiscardedUnanswered)
{
    WriteValueFile(QStringLiteral("ProgramCommand.") + QString::number(CurrentProcessId()) + "-0000000000000001",
                   "--probe\nalt");
    Watch();
    QTest::qWait(0);
    EXPECT_TRUE(FWindow.Calls.isEmpty()) << FWindow.Calls.join(", ").toStdString();
    EXPECT_FALSE(QFileInfo::exists(AnswerFolder()));
    EXPECT_TRUE(RelayEntries().isEmpty()) << RelayEntries().join(", ").toStdString();
}

// Round trips: the words include an empty word, a literal backslash-n, a real line break, a lone
// backslash and non-ASCII text. The answers "", "x\nEs" and "0" must fail to decode.
// TokenProcessId gives 1234 for "1234-00ff". It gives 0 when the id is missing, is not a number,
// does not fit in 32 bits (99999999999 exceeds 4294967295) or lacks the dash. A new token carries
// this process's id and differs from the next one.
TEST(RelayCommandFormTest, WordsAndAnswersSurviveTheirValues)
{
    const std::vector<std::vector<std::u16string>> wordLists{
        {u"--say-time"},
        {u"--timer", u"10m", u"Tee"},
        {u"--x", u"", u"a\\nb", u"zwei\nZeilen", u"\\", u"Gr\u00FC\u00DFe | \u4E2D"},
    };
    for (const auto& words : wordLists)
        EXPECT_EQ(DecodeRequestWords(EncodeRequestWords(words)), words);

    for (const TRelayAnswer& answer : {TRelayAnswer{0, u"Es ist 7 Uhr."}, TRelayAnswer{2, u"a\nb"}, TRelayAnswer{1, u""}}) {
        TRelayAnswer read;
        ASSERT_TRUE(DecodeAnswer(EncodeAnswer(answer), read));
        EXPECT_EQ(read, answer);
    }
    TRelayAnswer read;
    for (const std::u16string& text : {std::u16string(u""), std::u16string(u"x\nEs"), std::u16string(u"0")})
        EXPECT_FALSE(DecodeAnswer(text, read));

    EXPECT_EQ(TokenProcessId(u"1234-00ff"), 1234u);
    for (const std::u16string& token : {std::u16string(u"-00ff"), std::u16string(u"12x-1"), std::u16string(u"99999999999-1"),
                                        std::u16string(u"1234")})
        EXPECT_EQ(TokenProcessId(token), 0u);
    EXPECT_EQ(TokenProcessId(NewRelayToken()), CurrentProcessId());
    EXPECT_NE(NewRelayToken(), NewRelayToken());
}

} // namespace
