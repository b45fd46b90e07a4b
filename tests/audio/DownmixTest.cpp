// Files with more than two channels reach both ears with every channel in them.
#include "AudioTestSupport.h"
#include "LoopbackPlayerFixture.h"
#include "audio/LxPlayer.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

using namespace AudioTestSupport;

namespace {

// 1/√2, about -3 dB: the factor by which the channels other than front left and right reach a side
// in the cases below.
constexpr float k = 0.70710678f; // half power
// The frame read from each render, well inside the half-second file.
constexpr int kSettled = 2048;

struct TDownmixCase {
    std::string name;
    std::vector<float> levels;
    std::uint32_t mask; // WAVEX channel mask; 0: a plain WAV, which states no positions
    float left;
    float right;

    // Lets googletest show the case name in failure messages instead of raw bytes.
    friend void PrintTo(const TDownmixCase& ACase, std::ostream* AOut) { *AOut << ACase.name; }
};

class StereoDownmix : public TLoopbackPlayerFixture<testing::TestWithParam<TDownmixCase>> {};

} // namespace

TEST_P(StereoDownmix, EveryChannelReachesTheSidesByTheUsualCoefficients)
{
    // The case name is used as the file name, so each case writes its own WAV.
    const QString path = TempPath(QString::fromStdString(GetParam().name) + QStringLiteral(".wav"));
    ASSERT_TRUE(WriteChannelLevels(path, 0.5, GetParam().levels, GetParam().mask));
    ASSERT_TRUE(FPlayer.Play(path));
    const auto samples = FEngine.Render(4096);
    ASSERT_EQ(Frames(samples), 4096);
    // The samples are interleaved stereo: left is at twice the frame number, and right comes just
    // after it.
    EXPECT_NEAR(samples[2 * kSettled], GetParam().left, 1e-5);
    EXPECT_NEAR(samples[2 * kSettled + 1], GetParam().right, 1e-5);
}

// The expected values trace the mix. front_and_centre gives left 0.1 + 0.7071 × 0.3 ≈ 0.312 and
// right 0.2 + 0.212 ≈ 0.412. In the surround cases each later channel adds at k to one or both
// sides. The last case adds a back centre at 0.5 to each side.
INSTANTIATE_TEST_SUITE_P(
    Layouts, StereoDownmix,
    testing::Values(
        TDownmixCase{"front_and_centre", {0.1f, 0.2f, 0.3f}, 0, 0.1f + k * 0.3f, 0.2f + k * 0.3f},
        TDownmixCase{"quad", {0.1f, 0.2f, 0.3f, 0.4f}, 0, 0.1f + k * 0.3f, 0.2f + k * 0.4f},
        TDownmixCase{"surround_5_0", {0.1f, 0.2f, 0.05f, 0.03f, 0.02f}, 0, 0.1f + k * (0.05f + 0.03f),
                     0.2f + k * (0.05f + 0.02f)},
        TDownmixCase{"surround_5_1", {0.1f, 0.2f, 0.05f, 0.04f, 0.03f, 0.02f}, 0, 0.1f + k * (0.05f + 0.04f + 0.03f),
                     0.2f + k * (0.05f + 0.04f + 0.02f)},
        TDownmixCase{"surround_7_1", {0.1f, 0.2f, 0.05f, 0.04f, 0.03f, 0.02f, 0.06f, 0.07f}, 0,
                     0.1f + k * (0.05f + 0.04f + 0.03f + 0.06f), 0.2f + k * (0.05f + 0.04f + 0.02f + 0.07f)},
        // Positions the file states win over the common order.
        TDownmixCase{"centre_and_lfe_from_the_file",
                     {0.1f, 0.2f, 0.3f, 0.04f},
                     0x0F, // front left, right, centre, LFE
                     0.1f + k * (0.3f + 0.04f), 0.2f + k * (0.3f + 0.04f)},
        TDownmixCase{"rear_centre_from_the_file",
                     {0.1f, 0.2f, 0.4f},
                     0x103, // front left, right, back centre
                     0.1f + 0.5f * 0.4f, 0.2f + 0.5f * 0.4f}),
    [](const testing::TestParamInfo<TDownmixCase>& AInfo) { return AInfo.param.name; });
