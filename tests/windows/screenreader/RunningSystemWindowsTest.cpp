#include "WindowsTestSupport.h"

#include "screenreader/ScreenReaderDriverNVDA.h"
#include "screenreader/Sprachausgabe.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <thread>

namespace {

using namespace WindowsTestSupport;

void ExpectSilentFacade()
{
    TSprachausgabe facade;
    facade.Load();
    EXPECT_TRUE(facade.IsLoaded());
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(facade.DetectScreenReader(), u"");
        EXPECT_FALSE(facade.HasSpeech());
        EXPECT_FALSE(facade.HasBraille());
        EXPECT_FALSE(facade.Output(u"Zeitplan:", false));
        EXPECT_FALSE(facade.Speak(u"Zeitplan:", true));
        EXPECT_FALSE(facade.Braille(u"Zeitplan:"));
        EXPECT_FALSE(facade.IsSpeaking());
        EXPECT_FALSE(facade.Silence());
    }
    facade.Unload();
    facade.Unload();
    EXPECT_FALSE(facade.IsLoaded());
}

TEST(SprachausgabeWindowsTest, WithoutJawsAndNvdaEverythingAnswersFalseAndComIsAsBefore)
{
    ASSERT_TRUE(ComIsUninitialised());
    ExpectSilentFacade();
    EXPECT_TRUE(ComIsUninitialised());
}

TEST(SprachausgabeWindowsTest, OnAUserInterfaceThreadComIsAsBefore)
{
    // The user interface thread already lives in a single-threaded apartment.
    std::thread thread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        ExpectSilentFacade();
        CoUninitialize();
        EXPECT_TRUE(ComIsUninitialised());
    });
    thread.join();
}

TEST(SprachausgabeWindowsTest, MissingControllerClientMakesNvdaNeverActive)
{
    TTopLevelWindow nvdaWindow(L"wxWindowClassNR", L"NVDA");
    ASSERT_TRUE(nvdaWindow.Exists()) << "Wine needs its null graphics driver to create windows without a display";
    TScreenReaderDriverNVDA driver(u"NVDA", true, true);
    EXPECT_EQ(driver.ControllerModule(), 0u);
    EXPECT_FALSE(driver.IsActive());
    EXPECT_FALSE(driver.Output(u"Text", true));
    EXPECT_FALSE(driver.Silence());
}

} // namespace
