#include "OrcaTestSupport.h"
#include "SsipStandIn.h"
#include "TestEnvironment.h"

#include "screenreader/ScreenReaderDriverOrca.h"
#include "screenreader/Sprachausgabe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

using namespace std::chrono_literals;
using namespace OrcaTestSupport;
using TClock = std::chrono::steady_clock;

// The facade as the running system builds it on Linux (JAWS and NVDA never active), with the Orca
// driver on a clock of the test's own, a stand-in Speech Dispatcher, and no session bus unless the
// test starts one.
class SprachausgabeOrcaTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A real Orca would be detected and would break the cases that expect silence.
        if (RealOrcaRuns())
            GTEST_SKIP() << "a real Orca of this user runs";
        Folder = TestEnvironment::TempRoot().toStdString();
        // Without a session bus the desktop's screen reader flag cannot be read unless a test
        // starts its own bus.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        Server = std::make_unique<TSsipStandIn>(Folder + "/speechd.sock");
        setenv("SPEECHD_ADDRESS", Server->Address().c_str(), 1);

        TSprachausgabe::TSystem system = TSprachausgabe::RunningSystem();
        // Checked before replacing it, so the test fails if the running system offers no Orca
        // factory.
        ASSERT_TRUE(system.CreateOrca) << "Linux has the Orca driver";
        system.CreateOrca = [this](const std::u16string& AName, bool ASpeech, bool ABraille) {
            TScreenReaderDriverOrca::TOptions options;
            options.ReplyTimeout = 300ms;
            // Now is read through this on every call, so tests move the driver's clock just by
            // changing the field.
            options.Now = [this] { return Now; };
            return std::unique_ptr<TScreenReaderDriver>(
                std::make_unique<TScreenReaderDriverOrca>(AName, ASpeech, ABraille, options));
        };
        Facade = std::make_unique<TSprachausgabe>(system);
        Facade->Load();
    }

    void TearDown() override { Facade.reset(); }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : Server->Messages())
            texts.push_back(message.Text);
        return texts;
    }

    void ExpectSilent()
    {
        EXPECT_EQ(Facade->DetectScreenReader(), u"");
        EXPECT_FALSE(Facade->HasSpeech());
        EXPECT_FALSE(Facade->HasBraille());
        EXPECT_FALSE(Facade->Output(u"ZEITPLAN", false));
        EXPECT_FALSE(Facade->Speak(u"Lautstärke:", true));
        EXPECT_FALSE(Facade->Braille(u"ZEITPLAN"));
        EXPECT_FALSE(Facade->IsSpeaking());
        EXPECT_FALSE(Facade->Silence());
        // Every call must answer false when no screen reader is found, Stop included.
        EXPECT_FALSE(Facade->Stop());
    }

    std::string Folder;
    TClock::time_point Now = TClock::now();
    std::unique_ptr<TSsipStandIn> Server;
    std::unique_ptr<TSprachausgabe> Facade;
};

TEST_F(SprachausgabeOrcaTest, WithOrcaRunningTheProgramsTextsAreSpokenInGerman)
{
    TOrcaProcess orca(Folder);
    EXPECT_EQ(Facade->DetectScreenReader(), u"Orca");
    EXPECT_TRUE(Facade->HasSpeech());
    EXPECT_FALSE(Facade->HasBraille()) << "BrlAPI would take the display from Orca";
    EXPECT_TRUE(Facade->Output(u"ZEITPLAN", false));
    EXPECT_TRUE(Facade->Output(u"Lautstärke:", false));
    EXPECT_TRUE(Facade->Output(u"Schriftfarbe: Schwarz", false));
    EXPECT_FALSE(Facade->Braille(u"ZEITPLAN"));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ZEITPLAN", "Lautstärke:", "Schriftfarbe: Schwarz"}));
    for (const auto& message : Server->Messages()) {
        EXPECT_EQ(message.Language, "de");
        EXPECT_EQ(message.Priority, "message");
    }
    ASSERT_TRUE(Server->WaitUntil([&] { return Facade->IsSpeaking(); }));
    EXPECT_TRUE(Facade->Stop());
}

TEST_F(SprachausgabeOrcaTest, WithTheDesktopsScreenReaderFlagOrcaIsFoundWithoutItsProcess)
{
    TPrivateSessionBus bus(Folder + "/");
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
    TA11yLauncherStandIn launcher(bus.Address(), true);
    EXPECT_EQ(Facade->DetectScreenReader(), u"Orca");
    EXPECT_TRUE(Facade->Output(u"ZEITPLAN", false));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ZEITPLAN"}));
}

TEST_F(SprachausgabeOrcaTest, WithoutOrcaNothingIsSpokenAndNothingWaits)
{
    for (int i = 0; i < 20; ++i) {
        const auto start = TClock::now();
        ExpectSilent();
        // Each silent round must stay under the driver's 300 ms reply timeout.
        EXPECT_LT(TClock::now() - start, 300ms) << "round " << i;
        // Each round moves the driver's clock on by just over a second before the next.
        Now += 1001ms;
    }
    EXPECT_EQ(Server->Accepted(), 0) << "the speech server is not even looked at while Orca does not run";
}

TEST_F(SprachausgabeOrcaTest, OrcaStartedAndEndedWhileTheProgramRunsIsFollowed)
{
    ExpectSilent();
    {
        TOrcaProcess orca(Folder);
        // The clock moves on after Orca starts, so the driver sees the new process.
        Now += 1001ms;
        EXPECT_TRUE(Facade->Output(u"ZEITPLAN", false));
    }
    Now += 1001ms;
    ExpectSilent();
    // Only the text said while Orca ran reached the server.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ZEITPLAN"}));
}

TEST_F(SprachausgabeOrcaTest, WithOrcaButNoSpeechServerOutputAnswersFalseAtOnce)
{
    // The socket is gone, so Orca is found but speech cannot connect.
    Server.reset();
    TOrcaProcess orca(Folder);
    const auto start = TClock::now();
    EXPECT_EQ(Facade->DetectScreenReader(), u"Orca");
    EXPECT_FALSE(Facade->Output(u"ZEITPLAN", false));
    EXPECT_FALSE(Facade->Silence());
    EXPECT_FALSE(Facade->IsSpeaking());
    EXPECT_LT(TClock::now() - start, 300ms);
}

} // namespace
