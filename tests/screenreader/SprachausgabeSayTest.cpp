#include "FakeScreenReaderDriver.h"
#include "SsipStandIn.h"
#include "TestEnvironment.h"

#include "screenreader/Sprachausgabe.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The program's own texts said through the facade, before a screen reader whose answers the test
// sets, and a stand-in Speech Dispatcher on a socket of the test's own, started only where the
// case wants one.
class SprachausgabeSayTest : public testing::Test {
protected:
    void SetUp() override
    {
        SocketPath = TestEnvironment::TempRoot().toStdString() + "/route-speechd.sock";
        setenv("SPEECHD_ADDRESS", ("unix_socket:" + SocketPath).c_str(), 1);
        TSprachausgabe::TSystem system;
        system.CreateJAWS = [this](const std::u16string& AName, bool ASpeech, bool ABraille) {
            return std::unique_ptr<TScreenReaderDriver>(
                std::make_unique<TFakeDriver>(AName, ASpeech, ABraille, ScreenReader));
        };
        system.ComInitialize = [] { return TComInitResult::ciFailed; };
        system.ComUninitialize = [] {};
        Facade = std::make_unique<TSprachausgabe>(system);
        Facade->Load();
    }

    // Removed so that no later test reaches this test's socket.
    void TearDown() override { unsetenv("SPEECHD_ADDRESS"); }

    std::vector<std::string> ServerTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : Server->Messages())
            texts.push_back(message.Text);
        return texts;
    }

    std::string SocketPath;
    std::shared_ptr<TFakeDriverScript> ScreenReader = std::make_shared<TFakeDriverScript>();
    std::unique_ptr<TSprachausgabe> Facade;
    std::unique_ptr<TSsipStandIn> Server;
};

TEST_F(SprachausgabeSayTest, ARunningScreenReaderTakesTheTextAndSpeechDispatcherHearsNothing)
{
    Server = std::make_unique<TSsipStandIn>(SocketPath);
    ScreenReader->Active = true;

    EXPECT_TRUE(Facade->Say(u"15 Uhr 30"));
    EXPECT_EQ(ScreenReader->LastText, u"15 Uhr 30");
    // Queued behind what the screen reader is saying, never cutting it off.
    EXPECT_FALSE(ScreenReader->LastInterrupt);
    EXPECT_TRUE(ServerTexts().empty());
}

TEST_F(SprachausgabeSayTest, WithoutScreenReaderSpeechDispatcherGetsEveryTextInOrder)
{
    Server = std::make_unique<TSsipStandIn>(SocketPath);

    EXPECT_TRUE(Facade->Say(u"8 Uhr"));
    EXPECT_TRUE(Facade->Say(u"Tabletten nehmen"));
    ASSERT_TRUE(Server->WaitUntil([&] { return Server->Messages().size() == 2; }));
    EXPECT_EQ(ServerTexts(), (std::vector<std::string>{"8 Uhr", "Tabletten nehmen"}));
    // No CANCEL of any kind, so Say never cuts off earlier speech.
    for (const auto& command : Server->Commands())
        EXPECT_NE(command.rfind("CANCEL", 0), 0u) << "nothing said before may be cut off: " << command;
}

TEST_F(SprachausgabeSayTest, AScreenReaderThatFailsFallsBackToSpeechDispatcher)
{
    Server = std::make_unique<TSsipStandIn>(SocketPath);
    ScreenReader->Active = true;
    // The screen reader is active but refuses the text, which must still be spoken through Speech
    // Dispatcher.
    ScreenReader->Result = false;

    EXPECT_TRUE(Facade->Say(u"0 Uhr 15"));
    ASSERT_TRUE(Server->WaitUntil([&] { return !Server->Messages().empty(); }));
    EXPECT_EQ(ServerTexts(), std::vector<std::string>{"0 Uhr 15"});
}

TEST_F(SprachausgabeSayTest, WithNeitherNoSpeechTakesTheText)
{
    EXPECT_FALSE(Facade->Say(u"15 Uhr"));
    // Nor when the facade was never loaded, or was unloaded.
    TSprachausgabe unloaded(TSprachausgabe::TSystem{});
    EXPECT_FALSE(unloaded.Say(u"15 Uhr"));
    Facade->Unload();
    EXPECT_FALSE(Facade->Say(u"15 Uhr"));
}

TEST_F(SprachausgabeSayTest, AnEmptyTextIsNeverSpoken)
{
    Server = std::make_unique<TSsipStandIn>(SocketPath);
    ScreenReader->Active = true;
    EXPECT_FALSE(Facade->Say(u""));
    EXPECT_TRUE(ScreenReader->LastText.empty());
    // The empty text reached neither the active screen reader nor the running server.
    EXPECT_TRUE(ServerTexts().empty());
}

} // namespace
