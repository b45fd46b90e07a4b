#include "screenreader/DirectSpeech.h"
#include "screenreader/Sprachausgabe.h"

#include <gtest/gtest.h>

// Windows has no speech service of its own for the program: without JAWS or NVDA nothing takes a
// text, and the caller plays its sound instead.
TEST(SprachausgabeSayWindows, WithoutScreenReaderNoSpeechTakesTheText)
{
    TDirectSpeech direct;
    EXPECT_FALSE(direct.Say(u"15 Uhr 30"));
    TSprachausgabe facade(TSprachausgabe::TSystem{});
    facade.Load();
    EXPECT_FALSE(facade.Say(u"15 Uhr 30"));
    EXPECT_FALSE(facade.Say(u""));
}
