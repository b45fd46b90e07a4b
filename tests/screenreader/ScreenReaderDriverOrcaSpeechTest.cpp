#include "SsipStandIn.h"
#include "TestEnvironment.h"

#include "screenreader/ScreenReaderDriverOrca.h"
#include "screenreader/SpeechLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

// Kept short so the hanging-server cases finish quickly; every "at once" check below means under
// this value, and a hang must cost at least it.
constexpr auto ReplyTimeout = 300ms;

std::string Upper(std::string AText)
{
    // The lambda takes unsigned char because passing a negative char, which any byte of a
    // multi-byte UTF-8 sequence can be, to std::toupper is undefined.
    std::transform(AText.begin(), AText.end(), AText.begin(), [](unsigned char c) { return std::toupper(c); });
    return AText;
}

// The Orca driver's speech against a stand-in Speech Dispatcher on a socket of the test's own.
class OrcaSpeechTest : public testing::Test {
protected:
    void SetUp() override
    {
        SocketPath = TestEnvironment::TempRoot().toStdString() + "/speechd.sock";
        // Overwriting (last argument 1) replaces any address inherited from the outer environment,
        // so no driver here reaches a real server.
        setenv("SPEECHD_ADDRESS", ("unix_socket:" + SocketPath).c_str(), 1);
    }

    std::unique_ptr<TSsipStandIn> StartServer() { return std::make_unique<TSsipStandIn>(SocketPath); }

    static std::unique_ptr<TScreenReaderDriverOrca> Driver()
    {
        TScreenReaderDriverOrca::TOptions options;
        options.ReplyTimeout = ReplyTimeout;
        // The two true arguments ask for speech and braille; BrailleIsNeverOffered shows braille
        // is still not offered.
        return std::make_unique<TScreenReaderDriverOrca>(u"Orca", true, true, options);
    }

    // The texts that arrived, in order.
    static std::vector<std::string> Texts(const TSsipStandIn& AServer)
    {
        std::vector<std::string> texts;
        for (const auto& message : AServer.Messages())
            texts.push_back(message.Text);
        return texts;
    }

    // The commands that speak or cancel, in upper case, in order.
    static std::vector<std::string> SpeakingCommands(const TSsipStandIn& AServer)
    {
        std::vector<std::string> commands;
        for (const auto& command : AServer.Commands()) {
            const std::string upper = Upper(command);
            // rfind with position 0 is a prefix test, so "CANCEL SELF" and any STOP form count
            // while setup commands are dropped, leaving only the speak/cancel order to compare.
            if (upper == "SPEAK" || upper.rfind("CANCEL", 0) == 0 || upper.rfind("STOP", 0) == 0)
                commands.push_back(upper);
        }
        return commands;
    }

    // Asks again and again, briefly apart, until the driver speaks: the server is found again in
    // the background.
    static bool SpeaksWithin(TScreenReaderDriverOrca& ADriver, const std::u16string& AText,
                             std::chrono::milliseconds ALimit = 5000ms)
    {
        const auto deadline = TClock::now() + ALimit;
        while (TClock::now() < deadline) {
            // Stopping at the first success means one resumed server receives the text exactly
            // once, which the hang test counts.
            if (ADriver.Speak(AText, false))
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    template <typename TCall>
    static std::chrono::milliseconds Timed(TCall ACall)
    {
        const auto start = TClock::now();
        ACall();
        // The result is truncated to whole milliseconds, so a call of 299.9 ms reads as 299 ms and
        // passes a check against 300 ms.
        return std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - start);
    }

    std::string SocketPath;
};

// What the program speaks arrives as one German text at priority "message", whatever characters
// it holds; all on one connection.
struct TWireCase {
    const char* Name;
    std::u16string Text;
    std::string Arrives;
};

TEST_F(OrcaSpeechTest, TextsArriveInGermanAtMessagePriorityOnOneConnection)
{
    // Each of \r and \n becomes a space, so "Zeile 1\r\n.\nZeile 2" becomes "Zeile 1" + two spaces
    // + "." + space + "Zeile 2". The lone dot thus never stands on a line of its own, which SSIP
    // would read as the end of the text. The surrogate pair arrives as one four-byte UTF-8
    // character, the lone surrogate as the UTF-8 replacement character, and a tab as one space.
    const TWireCase cases[] = {
        {"heading", u"ZEITPLAN", "ZEITPLAN"},
        {"umlaut", u"Lautstärke:", "Lautstärke:"},
        {"font size", u"Schriftgröße (5 bis 35): 12", "Schriftgröße (5 bis 35): 12"},
        {"line breaks and a lone dot", u"Zeile 1\r\n.\nZeile 2", "Zeile 1  . Zeile 2"},
        {"leading dot", u".wav", ".wav"},
        {"surrogate pair", u"\U0001F514 Gong", "\xF0\x9F\x94\x94 Gong"},
        {"lone surrogate", u"A\xD800" u"B", "A\xEF\xBF\xBD" "B"},
        {"tab", u"Schriftart:\tArial", "Schriftart: Arial"},
    };
    auto server = StartServer();
    auto driver = Driver();
    std::size_t index = 0;
    for (const auto& wire : cases) {
        SCOPED_TRACE(wire.Name);
        EXPECT_TRUE(driver->Output(wire.Text, false));
        ++index;
        // index is the number of messages expected so far, so waiting for exactly that count makes
        // back() the message of this case, not of an earlier one.
        ASSERT_TRUE(server->WaitUntil([&] { return server->Messages().size() == index; }));
        const auto message = server->Messages().back();
        EXPECT_EQ(message.Text, wire.Arrives);
        EXPECT_EQ(message.Language, "de");
        EXPECT_EQ(message.Priority, "message");
    }
    // All eight texts went over one connection, so the driver keeps its connection between calls
    // instead of opening one per text.
    EXPECT_EQ(server->Connections(), 1);
}

// In another language the texts are spoken with its voice: the language a connection is opened
// with follows the program's, and German is back afterwards.
TEST_F(OrcaSpeechTest, TextsArriveInTheProgramsLanguage)
{
    struct TCase {
        const char* Language;
        std::u16string Text;
    } cases[] = {{"en", u"It is 3:30 PM."}, {"fr", u"Il est 15:30."}, {"de", u"Es ist 15 Uhr 30."}};
    auto server = StartServer();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Language);
        // Set before the driver is built, because the language is fixed when the connection opens;
        // a fresh driver each round opens a fresh connection.
        SetSpeechLanguage(c.Language);
        auto driver = Driver();
        const std::size_t before = server->Messages().size();
        EXPECT_TRUE(driver->Output(c.Text, false));
        ASSERT_TRUE(server->WaitUntil([&] { return server->Messages().size() == before + 1; }));
        EXPECT_EQ(server->Messages().back().Language, c.Language);
    }
    // The last case sets "de", which leaves later tests with the German they expect.
    EXPECT_EQ(SpeechLanguage(), "de");
}

TEST_F(OrcaSpeechTest, BrailleIsNeverOffered)
{
    auto server = StartServer();
    auto driver = Driver();
    EXPECT_FALSE(driver->HasBraille());
    EXPECT_TRUE(driver->HasSpeech());
    EXPECT_FALSE(driver->Braille(u"ZEITPLAN"));
    EXPECT_FALSE(driver->Output(u"", false));
    EXPECT_FALSE(driver->Speak(u"", true));
    EXPECT_TRUE(server->Commands().empty()) << "nothing to say needs no connection";
}

TEST_F(OrcaSpeechTest, InterruptAndSilenceCancelOnlyTheProgramsOwnMessages)
{
    auto server = StartServer();
    auto driver = Driver();
    EXPECT_TRUE(driver->Speak(u"eins", false));
    EXPECT_TRUE(driver->Speak(u"zwei", false));
    EXPECT_TRUE(driver->Speak(u"drei", true));
    EXPECT_TRUE(driver->Silence());
    // The interrupting Speak sends CANCEL SELF before its own SPEAK, and Silence sends another;
    // SELF limits the cancel to this client's messages, as the test name requires.
    EXPECT_EQ(SpeakingCommands(*server), (std::vector<std::string>{"SPEAK", "SPEAK", "CANCEL SELF", "SPEAK", "CANCEL SELF"}));
    // Cancelling sends no text, so the three spoken texts are all that arrived.
    EXPECT_EQ(Texts(*server), (std::vector<std::string>{"eins", "zwei", "drei"}));
}

TEST_F(OrcaSpeechTest, IsSpeakingFollowsTheServersBeginEndAndCancelNotices)
{
    auto server = StartServer();
    auto driver = Driver();
    EXPECT_FALSE(driver->IsSpeaking());
    ASSERT_TRUE(driver->Speak(u"ZEITPLAN", false));
    ASSERT_TRUE(server->WaitUntil([&] { return driver->IsSpeaking(); })) << "begin notice";
    // The end notice goes out only here, for the id of the last message sent, so IsSpeaking stays
    // true until then.
    server->EndMessage(server->Messages().back().Id);
    ASSERT_TRUE(server->WaitUntil([&] { return !driver->IsSpeaking(); })) << "end notice";

    ASSERT_TRUE(driver->Speak(u"Lautstärke:", false));
    ASSERT_TRUE(server->WaitUntil([&] { return driver->IsSpeaking(); }));
    EXPECT_TRUE(driver->Silence());
    EXPECT_TRUE(server->WaitUntil([&] { return !driver->IsSpeaking(); })) << "cancel notice";
}

TEST_F(OrcaSpeechTest, MissingServerAnswersFalseAtOnceAndIsFoundWhenItStarts)
{
    auto driver = Driver();
    for (int i = 0; i < 20; ++i) {
        // Twenty rounds with no server: each Speak and Silence must fail within the reply timeout
        // every time, not only the first.
        EXPECT_LT(Timed([&] { EXPECT_FALSE(driver->Speak(u"ZEITPLAN", false)); }), ReplyTimeout) << i;
        EXPECT_LT(Timed([&] { EXPECT_FALSE(driver->Silence()); }), ReplyTimeout) << i;
        EXPECT_FALSE(driver->IsSpeaking());
    }

    auto server = StartServer();
    // No retry loop here: the first call after the server starts must already reach it.
    EXPECT_TRUE(driver->Speak(u"ZEITPLAN", false));
    EXPECT_EQ(Texts(*server), (std::vector<std::string>{"ZEITPLAN"}));
}

TEST_F(OrcaSpeechTest, ServerThatWentAwayIsConnectedAgainWhenItIsBack)
{
    auto driver = Driver();
    {
        auto server = StartServer();
        ASSERT_TRUE(driver->Speak(u"eins", false));
        ASSERT_TRUE(server->WaitUntil([&] { return driver->IsSpeaking(); }));
        server->GoAway();
        // The first call after the server left must fail fast; the second Speak below shows it
        // keeps failing while no server is there.
        EXPECT_LT(Timed([&] { EXPECT_FALSE(driver->Speak(u"zwei", false)); }), ReplyTimeout);
        EXPECT_FALSE(driver->IsSpeaking());
        EXPECT_FALSE(driver->Speak(u"zwei", false));
    }
    auto server = StartServer();
    EXPECT_TRUE(driver->Speak(u"drei", false));
    EXPECT_EQ(Texts(*server), (std::vector<std::string>{"drei"}));
    EXPECT_EQ(server->Connections(), 1);
}

// A server that ends in the middle of a request: the program goes on (no broken pipe ends it) and
// gets its answer at once.
TEST_F(OrcaSpeechTest, ServerEndingInTheMiddleOfARequestAnswersFalseAtOnce)
{
    // The commands of connection setup, then the interrupt, priority and speak steps. Speak is
    // called with interrupt true so that CANCEL SELF is sent, and a fresh driver each round makes
    // the setup commands run again.
    for (const char* command : {"SET SELF CLIENT_NAME", "HISTORY GET CLIENT_ID", "SET SELF NOTIFICATION", "SET SELF LANGUAGE",
                                "CANCEL SELF", "SET SELF PRIORITY", "SPEAK"}) {
        SCOPED_TRACE(command);
        auto driver = Driver();
        auto server = StartServer();
        server->GoAwayOn(command);
        EXPECT_LT(Timed([&] { EXPECT_FALSE(driver->Speak(u"ZEITPLAN", true)); }), ReplyTimeout);
        // A second failing call shows the broken connection left nothing behind to wait on.
        EXPECT_LT(Timed([&] { EXPECT_FALSE(driver->Speak(u"ZEITPLAN", true)); }), ReplyTimeout);
        EXPECT_FALSE(driver->IsSpeaking());
        // Nothing was spoken even when the server ended at SPEAK itself.
        EXPECT_TRUE(Texts(*server).empty());
    }
}

// A server that stops answering, at whatever step, holds the caller up once, for the reply timeout;
// afterwards every call answers false at once until the server answers again. The text whose answer
// never came is not spoken late.
struct THangCase {
    const char* Command; // the server hangs when this arrives
    bool ConnectedBefore;
    bool Interrupt;
};

TEST_F(OrcaSpeechTest, HangingServerCostsOneTimeoutAndIsFoundAgainWhenItAnswers)
{
    // The four setup commands hang before any connection exists. For the later steps,
    // ConnectedBefore first opens the connection with "vorher". CANCEL SELF needs Interrupt true,
    // since only an interrupting Speak sends it.
    const THangCase cases[] = {
        {"SET SELF CLIENT_NAME", false, false}, {"HISTORY GET CLIENT_ID", false, false},
        {"SET SELF NOTIFICATION", false, false}, {"SET SELF LANGUAGE", false, false},
        {"CANCEL SELF", true, true}, {"SET SELF PRIORITY", true, false},
        {"SPEAK", true, false},
    };
    for (const auto& hang : cases) {
        SCOPED_TRACE(hang.Command);
        auto server = StartServer();
        auto driver = Driver();
        if (hang.ConnectedBefore) {
            ASSERT_TRUE(driver->Speak(u"vorher", false));
        }
        server->HangOn(hang.Command);

        const auto first = Timed([&] { EXPECT_FALSE(driver->Speak(u"verloren", hang.Interrupt)); });
        // The lower bound allows 10 ms for clock granularity; the upper bound gives generous slack
        // over the timeout itself.
        EXPECT_GE(first, ReplyTimeout - 10ms);
        EXPECT_LT(first, ReplyTimeout + 2000ms);
        // Ten more rounds under the timeout show the hang is paid for only once.
        for (int i = 0; i < 10; ++i) {
            EXPECT_LT(Timed([&] { EXPECT_FALSE(driver->Speak(u"verloren", false)); }), ReplyTimeout) << i;
            EXPECT_LT(Timed([&] { EXPECT_FALSE(driver->Silence()); }), ReplyTimeout) << i;
            EXPECT_FALSE(driver->IsSpeaking());
        }

        server->Resume();
        // Polled rather than called once, since the server is found again in the background and
        // the first Speak after Resume may still fail.
        EXPECT_TRUE(SpeaksWithin(*driver, u"wieder da"));
        const auto texts = Texts(*server);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "verloren"), 0);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "wieder da"), 1);
    }
}

TEST_F(OrcaSpeechTest, DestroyingTheDriverNeverWaitsForAHangingServer)
{
    // Covers a hang before any connection was made and one on an open connection.
    for (bool connectedBefore : {false, true}) {
        SCOPED_TRACE(connectedBefore ? "connected before" : "never connected");
        auto server = StartServer();
        auto driver = Driver();
        if (connectedBefore) {
            ASSERT_TRUE(driver->Speak(u"vorher", false));
        }
        server->Hang();
        EXPECT_FALSE(driver->Speak(u"verloren", false));
        // Destroying the driver right after a call ran into the hang must not wait out the reply
        // timeout.
        EXPECT_LT(Timed([&] { driver.reset(); }), ReplyTimeout);
        // A server hanging while the driver is idle costs nothing at the end either.
        auto idle = Driver();
        server->Resume();
        ASSERT_TRUE(idle->Speak(u"eins", false));
        server->Hang();
        EXPECT_LT(Timed([&] { idle.reset(); }), ReplyTimeout);
    }
}

} // namespace
