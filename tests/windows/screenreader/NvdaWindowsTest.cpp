/*
 * Exercises the TSprachausgabe facade against NVDA as a wxWindowClassNR window titled NVDA plus
 * the controller client library copied beside the test program. SetUp checks both, resets the
 * client's recorded state and then loads the facade. The members are destroyed in reverse order,
 * so the facade goes before the client library is freed and deleted. Tests steer the client's
 * answers through its state and check what was spoken, brailled and cancelled.
 */
#include "WindowsTestSupport.h"

#include "screenreader/Sprachausgabe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace WindowsTestSupport;

// NVDA as the facade meets it: the stand-in controller client beside the program and NVDA's window.
class NvdaWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Window.Exists()) << "Wine needs its null graphics driver to create windows without a display";
        ASSERT_NE(Client.State(), nullptr) << "stand-in controller client not found";
        *Client.State() = TFakeNvdaClientState{};
        // Loading follows the reset, so anything the facade does while loading is recorded afresh.
        Facade.Load();
    }

    TTopLevelWindow Window{L"wxWindowClassNR", L"NVDA"};
    TFakeNvdaInstalled Client;
    TSprachausgabe Facade;
};

TEST_F(NvdaWindowsTest, RunningNvdaGetsSpeechAndBrailleUnchanged)
{
    EXPECT_EQ(Facade.DetectScreenReader(), u"NVDA");
    EXPECT_TRUE(Facade.HasSpeech());
    EXPECT_TRUE(Facade.HasBraille());

    EXPECT_TRUE(Facade.Output(u"Schriftgröße (5 bis 35): \"12\" – 'ok'", false));
    EXPECT_EQ(std::wstring(Client.State()->Spoken), L"Schriftgröße (5 bis 35): \"12\" – 'ok'");
    // Quotes and the dash reach speech and braille unchanged, with no quote rewriting as on the
    // JAWS route; Output with false cancels nothing.
    EXPECT_EQ(std::wstring(Client.State()->Brailled), L"Schriftgröße (5 bis 35): \"12\" – 'ok'");
    EXPECT_EQ(Client.State()->CancelCalls, 0);

    EXPECT_TRUE(Facade.Speak(u"Zeitplan:", true));
    // Speak with true cancels first, and Stop cancels once more.
    EXPECT_EQ(Client.State()->CancelCalls, 1);
    EXPECT_TRUE(Facade.Stop());
    EXPECT_EQ(Client.State()->CancelCalls, 2);
    EXPECT_FALSE(Facade.IsSpeaking());
}

TEST_F(NvdaWindowsTest, NvdaThatAnswersNotRunningIsNotActive)
{
    // A nonzero answer from the client's running test marks NVDA as not running, even with its
    // window present.
    Client.State()->RunningAnswer = 1;
    EXPECT_EQ(Facade.DetectScreenReader(), u"");
    EXPECT_FALSE(Facade.Output(u"Text", false));
    EXPECT_EQ(Client.State()->SpeakCalls, 0);
    // The client was asked, so the window was found and the refusal came from the client itself.
    EXPECT_GT(Client.State()->TestCalls, 0);
}

TEST_F(NvdaWindowsTest, ClosedNvdaIsNoLongerAskedAndAStartedOneIsFound)
{
    Window.Close();
    EXPECT_EQ(Facade.DetectScreenReader(), u"");
    EXPECT_EQ(Client.State()->TestCalls, 0) << "without NVDA's window the client is not asked";

    // A window of the right class but with another title does not count.
    TTopLevelWindow otherTitle(L"wxWindowClassNR", L"Notizen");
    EXPECT_EQ(Facade.DetectScreenReader(), u"");

    TTopLevelWindow started(L"wxWindowClassNR", L"NVDA");
    ASSERT_TRUE(started.Exists());
    // Detection is repeated on each call, so a window created later is found without reloading the
    // facade.
    EXPECT_EQ(Facade.DetectScreenReader(), u"NVDA");
}

TEST_F(NvdaWindowsTest, FailedCancelSpeaksNothingButBraillesInOutput)
{
    Client.State()->CancelAnswer = 1;
    // With cancel failing, Speak with interruption gives up before speaking, while Output still
    // brailles and so succeeds: one braille call, no speak call.
    EXPECT_FALSE(Facade.Speak(u"Text", true));
    EXPECT_TRUE(Facade.Output(u"Text", true));
    EXPECT_EQ(Client.State()->SpeakCalls, 0);
    EXPECT_EQ(Client.State()->BrailleCalls, 1);
}

} // namespace
