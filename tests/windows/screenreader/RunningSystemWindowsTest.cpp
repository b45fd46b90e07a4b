#include "screenreader/Sprachausgabe.h"

#include <gtest/gtest.h>

#include <objbase.h>

namespace {

// Whether COM on this thread is back where it was: with nothing outstanding, a fresh
// initialisation is a new one.
bool ComIsUninitialised()
{
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(result))
        CoUninitialize();
    return result == S_OK;
}

TEST(SprachausgabeWindowsTest, WithoutJawsAndNvdaEverythingAnswersFalse)
{
    ASSERT_TRUE(ComIsUninitialised());
    {
        TSprachausgabe facade;
        facade.Load();
        EXPECT_TRUE(facade.IsLoaded());
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(facade.DetectScreenReader(), u"");
            EXPECT_FALSE(facade.HasSpeech());
            EXPECT_FALSE(facade.Output(u"Zeitplan:", false));
            EXPECT_FALSE(facade.Speak(u"Zeitplan:", true));
            EXPECT_FALSE(facade.Braille(u"Zeitplan:"));
            EXPECT_FALSE(facade.Silence());
        }
        facade.Unload();
        facade.Unload();
    }
    EXPECT_TRUE(ComIsUninitialised());
}

} // namespace
