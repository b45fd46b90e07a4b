/*
 * Checks how the screen-reader layer treats a top-level window of class JFWUI2 titled JAWS.
 * Without a registered automation class, the JAWS driver stays inactive and the TSprachausgabe
 * facade falls back to NVDA. With TFakeJawsRegistered in place, JAWS is detected ahead of NVDA,
 * takes speech, braille and stop calls through late-bound dispatch, and has its object released
 * when the window closes or the facade ends. Each fixture requires that COM on the test thread is
 * uninitialised both before and after the test.
 */
#include "WindowsTestSupport.h"

#include "screenreader/ScreenReaderDriverJAWS.h"
#include "screenreader/Sprachausgabe.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <thread>

namespace {

using namespace WindowsTestSupport;

class JawsWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // ComIsUninitialised is true only when a fresh apartment initialisation returns S_OK, so
        // no test starts on a thread where COM is still open.
        ASSERT_TRUE(ComIsUninitialised());
        ASSERT_TRUE(JawsWindow.Exists()) << "Wine needs its null graphics driver to create windows without a display";
    }
    void TearDown() override { EXPECT_TRUE(ComIsUninitialised()) << "COM left initialised on the test's thread"; }

    // Created for each test and destroyed with the fixture; JawsWindow.Close lets a test remove it
    // earlier, as ClosedJawsReleasesTheObject does.
    TTopLevelWindow JawsWindow{L"JFWUI2", L"JAWS"};
};

TEST_F(JawsWindowsTest, JawsWindowWithoutAutomationObjectLetsNvdaAnswer)
{
    TTopLevelWindow nvdaWindow(L"wxWindowClassNR", L"NVDA");
    TFakeNvdaInstalled nvda;
    ASSERT_NE(nvda.State(), nullptr);
    {
        TSprachausgabe facade;
        facade.Load();
        // With no JAWS object to create, detection moves on to the NVDA window and the installed
        // controller client.
        EXPECT_EQ(facade.DetectScreenReader(), u"NVDA");
        EXPECT_TRUE(facade.Output(u"Text", false));
    }
}

TEST_F(JawsWindowsTest, JawsWindowWithoutAutomationObjectIsNotActive)
{
    TScreenReaderDriverJAWS driver(u"JAWS", true, true);
    // Every repeated query must answer false, not only the first.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(driver.IsActive());
    EXPECT_FALSE(driver.Output(u"Text", false));
    EXPECT_FALSE(driver.Silence());
}

// The registered stand-in automation object, called late-bound like JAWS's own.
class JawsServerWindowsTest : public JawsWindowsTest {
protected:
    void SetUp() override
    {
        JawsWindowsTest::SetUp();
        // When registration fails in both hives, State() is null and this fatal assertion keeps
        // the test body from running.
        ASSERT_NE(Server.State(), nullptr) << "stand-in automation server not found";
        // The state lives in the loaded library and outlives each test, so its counters and texts
        // are reset before every test.
        State = Server.State();
        *State = TFakeJawsServerState{0, 0, -1, -1, 0, 0, 0, 0, 0, {}, {}};
    }
    void TearDown() override
    {
        // State is null only when SetUp stopped before assigning it; 0 is then compared so
        // teardown adds no second failure.
        EXPECT_EQ(State ? State->ObjectsAlive : 0, 0) << "automation object not released";
        EXPECT_EQ(State ? State->WrongCalls : 0, 0) << "calls with wrong arguments";
        JawsWindowsTest::TearDown();
    }

    TFakeJawsRegistered Server;
    TFakeJawsServerState* State = nullptr;
};

TEST_F(JawsServerWindowsTest, RunningJawsWinsOverNvdaAndGetsTheCalls)
{
    TTopLevelWindow nvdaWindow(L"wxWindowClassNR", L"NVDA");
    TFakeNvdaInstalled nvda;
    ASSERT_NE(nvda.State(), nullptr);
    *nvda.State() = TFakeNvdaClientState{};
    {
        TSprachausgabe facade;
        facade.Load();
        ASSERT_EQ(facade.DetectScreenReader(), u"JAWS");
        EXPECT_EQ(State->ObjectsCreated, 1);

        EXPECT_TRUE(facade.Output(u"Er sagte \"Grüß Gott\" und 'tschüss'", true));
        EXPECT_EQ(std::wstring(State->Said), L"Er sagte \"Grüß Gott\" und 'tschüss'");
        // Output's true argument reaches SayString as its boolean flag.
        EXPECT_EQ(State->LastFlush, VARIANT_TRUE);
        // Braille goes out as a BrailleString("...") script call, so the inner double quotes
        // become single ones: "Grüß Gott" arrives as 'Grüß Gott', while SayString got the text
        // unchanged.
        EXPECT_EQ(std::wstring(State->Run), L"BrailleString(\"Er sagte 'Grüß Gott' und 'tschüss'\")");

        EXPECT_TRUE(facade.Speak(u"Zeitplan:", false));
        EXPECT_EQ(State->LastFlush, VARIANT_FALSE);
        EXPECT_TRUE(facade.Silence());
        EXPECT_EQ(State->StopCalls, 1);
        EXPECT_FALSE(facade.IsSpeaking());
        EXPECT_EQ(State->ObjectsCreated, 1) << "the object is kept while JAWS runs";
    }
    // NVDA's window and client were present the whole time, yet not one of its entry points was
    // called, not even its running test.
    EXPECT_EQ(nvda.State()->SpeakCalls + nvda.State()->BrailleCalls + nvda.State()->TestCalls, 0);
}

TEST_F(JawsServerWindowsTest, AutomationFalseAnswersFalse)
{
    TSprachausgabe facade;
    facade.Load();
    State->SayResult = VARIANT_FALSE;
    State->RunResult = VARIANT_FALSE;
    // With both answers VARIANT_FALSE, Output fails after trying each once; setting only RunResult
    // back to VARIANT_TRUE is enough for it to succeed.
    EXPECT_FALSE(facade.Output(u"Text", false));
    EXPECT_EQ(State->SayCalls, 1);
    EXPECT_EQ(State->RunCalls, 1);
    State->RunResult = VARIANT_TRUE;
    EXPECT_TRUE(facade.Output(u"Text", false));
}

TEST_F(JawsServerWindowsTest, ClosedJawsReleasesTheObject)
{
    TSprachausgabe facade;
    facade.Load();
    EXPECT_EQ(facade.DetectScreenReader(), u"JAWS");
    JawsWindow.Close();
    // Detection looks at the window again, so closing it leaves JAWS undetected and releases the
    // held object; later output makes no SayString call.
    EXPECT_EQ(facade.DetectScreenReader(), u"");
    EXPECT_EQ(State->ObjectsAlive, 0);
    EXPECT_FALSE(facade.Output(u"Text", false));
    EXPECT_EQ(State->SayCalls, 0);
}

TEST_F(JawsServerWindowsTest, OnAUserInterfaceThreadComIsAsBefore)
{
    std::thread thread([this] {
        // The facade runs on a thread already in a single-threaded apartment; afterwards its
        // object must be gone, and after one CoUninitialize COM must be back where it was.
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        {
            TSprachausgabe facade;
            facade.Load();
            for (int i = 0; i < 20; ++i)
                EXPECT_TRUE(facade.Output(u"Text", false));
        }
        EXPECT_EQ(State->ObjectsAlive, 0);
        CoUninitialize();
        EXPECT_TRUE(ComIsUninitialised());
    });
    thread.join();
}

} // namespace
