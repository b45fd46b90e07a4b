#pragma once

#include "AudioTestSupport.h"
#include "audio/LxPlayer.h"

#include <gtest/gtest.h>

namespace AudioTestSupport {

// A player set up as every owner sets one up (fades off), on the loopback device, with the engine
// freed and its settings restored afterwards. TBase: testing::Test or a TestWithParam.
template <typename TBase = testing::Test>
class TLoopbackPlayerFixture : public TBase {
protected:
    TLoopbackEngine FEngine;
    TPlayer FPlayer{0};

    void SetUp() override
    {
        FPlayer.InitBassEngine(kLoopbackDevice);
        FPlayer.SetSlidemodus(false);
    }
};

} // namespace AudioTestSupport
