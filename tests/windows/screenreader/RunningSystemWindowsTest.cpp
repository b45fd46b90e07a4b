/*
 * Checks the facade and the NVDA driver when no screen reader is running, and from where the NVDA
 * controller client may be loaded. ExpectSilentFacade loads a facade, expects every query and
 * output to answer false twenty times over, then unloads twice to show Unload may repeat. It runs
 * on a plain thread and inside a single-threaded apartment, with COM required to be as before in
 * both. The loading tests compare ControllerModule with 0 to see whether the driver took the
 * client from the program's folder or refused one in the working folder.
 */
#include "WindowsTestSupport.h"

#include "screenreader/ScreenReaderDriverNVDA.h"
#include "screenreader/Sprachausgabe.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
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
    // A second Unload on an unloaded facade must be harmless.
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
    // No TFakeNvdaInstalled is alive, so no client sits beside the program; ControllerModule is 0
    // and the driver stays inactive despite the window.
    EXPECT_EQ(driver.ControllerModule(), 0u);
    EXPECT_FALSE(driver.IsActive());
    EXPECT_FALSE(driver.Output(u"Text", true));
    EXPECT_FALSE(driver.Silence());
}

TEST(SprachausgabeWindowsTest, ControllerClientInTheCurrentFolderIsNotLoaded)
{
    // A library planted in the working folder must not be taken for NVDA's client.
    wchar_t temporary[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temporary), 0u);
    // The process id keeps concurrent runs apart; CreateDirectoryW fails if the folder already
    // exists.
    const std::wstring folder = std::wstring(temporary) + L"tickora-planted-" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring planted = folder + L"\\nvdaControllerClient64.dll";
    // The planted file is the same library TFakeNvdaInstalled uses, under the client's 64-bit
    // name.
    ASSERT_TRUE(CopyFileW((ProgramFolder() + L"fakes\\nvdaControllerClient64.dll").c_str(), planted.c_str(), FALSE));

    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
    std::uintptr_t module = 1;
    {
        TScreenReaderDriverNVDA driver(u"NVDA", true, true);
        module = driver.ControllerModule();
    }
    // The working folder and files are restored before the result is checked, whatever
    // ControllerModule returned.
    SetCurrentDirectoryW(previous);
    DeleteFileW(planted.c_str());
    RemoveDirectoryW(folder.c_str());
    EXPECT_EQ(module, 0u);
}

TEST(SprachausgabeWindowsTest, ControllerClientBesideTheProgramIsLoaded)
{
    TFakeNvdaInstalled client;
    ASSERT_NE(client.State(), nullptr);
    TScreenReaderDriverNVDA driver(u"NVDA", true, true);
    // Beside the program the same library is accepted.
    EXPECT_NE(driver.ControllerModule(), 0u);
}

} // namespace
