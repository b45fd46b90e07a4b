#include "OrcaTestSupport.h"

#include "screenreader/Sprachausgabe.h"

#include <gtest/gtest.h>

namespace {

// Here neither JAWS nor NVDA exists, and Orca does not run (the test's session has no bus and no
// process named orca): the facade loads, stays silent and answers false.
TEST(SprachausgabeRunningSystemTest, WithoutAScreenReaderEverythingAnswersFalse)
{
    if (OrcaTestSupport::RealOrcaRuns())
        GTEST_SKIP() << "a real Orca of this user runs";
    TSprachausgabe facade;
    facade.Load();
    EXPECT_TRUE(facade.IsLoaded());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(facade.DetectScreenReader(), u"");
        EXPECT_FALSE(facade.HasSpeech());
        EXPECT_FALSE(facade.HasBraille());
        EXPECT_FALSE(facade.Output(u"Zeitplan:", false));
        EXPECT_FALSE(facade.Speak(u"Zeitplan:", true));
        EXPECT_FALSE(facade.Braille(u"Zeitplan:"));
        EXPECT_FALSE(facade.IsSpeaking());
        EXPECT_FALSE(facade.Silence());
        EXPECT_FALSE(facade.Stop());
    }
    facade.Unload();
    facade.Unload();
    EXPECT_FALSE(facade.IsLoaded());
}

} // namespace
