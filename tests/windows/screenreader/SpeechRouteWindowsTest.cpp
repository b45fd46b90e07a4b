#include "screenreader/DirectSpeech.h"
#include "screenreader/SpeechRoute.h"

#include <gtest/gtest.h>

// Windows has no speech service of its own for the program: without JAWS or NVDA nothing takes a
// text, and the caller plays its sound instead.
TEST(SpeechRouteWindows, WithoutScreenReaderNoSpeechTakesTheText)
{
    TDirectSpeech direct;
    EXPECT_FALSE(direct.Say(u"15 Uhr 30"));
    TSpeechRoute route(nullptr);
    EXPECT_FALSE(route.Say(u"15 Uhr 30"));
    EXPECT_FALSE(route.Say(u""));
}
