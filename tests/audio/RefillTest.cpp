// The refill work against a mixer that does not wait: the loopback device is mixed the way a real
// output's mixer runs, beside the engine and without its lock.
#include "AudioTestSupport.h"
#include "LoopbackPlayerFixture.h"
#include "audio/AudioEngine.h"
#include "AudioEngineTesting.h"
#include "audio/LxPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

using namespace AudioTestSupport;

namespace {

class Refill : public TLoopbackPlayerFixture<> {};

// The left channel's samples that are not silent, in order.
std::vector<float> Sounding(const std::vector<float>& ASamples)
{
    std::vector<float> left;
    for (std::size_t i = 0; i < ASamples.size(); i += 2) {
        if (ASamples[i] != 0.0f)
            left.push_back(ASamples[i]);
    }
    return left;
}

// The longest run of silent frames after the first sounding one, before the last sounding one.
int LongestGap(const std::vector<float>& ASamples)
{
    const int frames = Frames(ASamples);
    int first = 0;
    while (first < frames && ASamples[static_cast<std::size_t>(2 * first)] == 0.0f)
        ++first;
    int last = frames - 1;
    while (last > first && ASamples[static_cast<std::size_t>(2 * last)] == 0.0f)
        --last;
    int longest = 0;
    int run = 0;
    for (int frame = first; frame <= last; ++frame) {
        run = ASamples[static_cast<std::size_t>(2 * frame)] == 0.0f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

TEST_F(Refill, ASourceThatRunsDryBetweenTheRefillStepsTwoLooksRepeatsNothing)
{
    const QString path = TempPath("ramp.wav");
    constexpr double kSeconds = 2.0;
    ASSERT_TRUE(WriteRamp(path, kSeconds));
    ASSERT_TRUE(FPlayer.Play(path));
    std::vector<float> heard = FEngine.Render(kRate / 5);
    // A whole second, far more than the queue holds: the source plays dry and stops right between
    // the refill step's looks at it.
    AudioEngineTesting::MixInsideNextRefill(kLoopbackDevice, kRate);
    const std::vector<float> after = FEngine.Render(kRate / 2);
    const std::vector<float> inside = AudioEngineTesting::TakeMixedInsideRefill();
    ASSERT_EQ(Frames(inside), kRate) << "the mix inside the refill step took place";
    heard.insert(heard.end(), inside.begin(), inside.end());
    heard.insert(heard.end(), after.begin(), after.end());

    // The ramp rises by one step per frame: a repeated piece shows as a fall, a lost one as a jump.
    const std::vector<float> sounding = Sounding(heard);
    ASSERT_GT(sounding.size(), static_cast<std::size_t>(kRate / 2));
    const double step = 1.0 / (kSeconds * kRate);
    int falls = 0;
    int jumps = 0;
    for (std::size_t i = 1; i < sounding.size(); ++i) {
        const double rise = static_cast<double>(sounding[i]) - sounding[i - 1];
        falls += rise < 0.5 * step;
        jumps += rise > 1.5 * step;
    }
    EXPECT_EQ(falls, 0) << "played again what was heard";
    EXPECT_EQ(jumps, 0) << "left something out";
}

namespace {

// What an output mixing in real time beside the engine hears, with the refill thread's passes every
// 40 ms, while AOpen runs: from a while before it until a while after it, as a sound playing long
// before a scheduled one is heard.
std::vector<float> HeardWhile(const std::function<void()>& AOpen)
{
    std::atomic<bool> stop{false};
    std::vector<float> heard;
    std::thread mixer([&] {
        const auto start = std::chrono::steady_clock::now();
        std::int64_t mixed = 0;
        while (!stop) {
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const auto due = static_cast<std::int64_t>(elapsed * kRate);
            if (due > mixed) {
                const auto piece = AudioEngineTesting::MixWithoutRefill(kLoopbackDevice, static_cast<int>(due - mixed));
                heard.insert(heard.end(), piece.begin(), piece.end());
                mixed = due;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    std::thread refill([&] {
        while (!stop) {
            AudioEngineTesting::RefillNow(kLoopbackDevice);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    });
    // Let the queue settle, as it is long before a scheduled sound comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    AOpen();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop = true;
    mixer.join();
    refill.join();
    return heard;
}

} // namespace

TEST_F(Refill, OpeningALongUntaggedMp3LeavesThePlayingSoundWithoutAGap)
{
    const QString level = TempPath("level.wav");
    const QString longMp3 = TempPath("long.mp3");
    ASSERT_TRUE(WriteLevel(level, 30.0, 2, 0.5f));
    ASSERT_TRUE(WriteLongUntaggedMp3(longMp3, 60));
    ASSERT_TRUE(FPlayer.Play(level));
    ASSERT_TRUE(WaitForOpens());

    std::uint32_t channel = 0;
    double openSeconds = 0;
    const std::vector<float> heard = HeardWhile([&] {
        const auto openStart = std::chrono::steady_clock::now();
        channel = AudioEngine::CreateFileStream(longMp3, AudioEngine::kPrescan);
        openSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - openStart).count();
    });

    EXPECT_NE(channel, 0u);
    EXPECT_NEAR(AudioEngine::ChannelLength(channel) / 8.0 / kRate, 3600.0, 30.0) << "read through to its length";
    const int gap = LongestGap(heard);
    std::printf("Opening a 60-minute untagged MP3 took %.0f ms; the longest gap heard meanwhile: %.1f ms\n",
                openSeconds * 1000, gap * 1000.0 / kRate);
    RecordProperty("open_ms", static_cast<int>(openSeconds * 1000));
    RecordProperty("gap_frames", gap);
    EXPECT_GT(Frames(heard), kRate / 2);
    EXPECT_EQ(gap, 0) << "silence of " << gap * 1000.0 / kRate << " ms while the file opened";
    AudioEngine::FreeChannel(channel);
}

TEST_F(Refill, AnotherPlayerStartingALongUntaggedMp3LeavesThePlayingSoundWithoutAGap)
{
    const QString level = TempPath("level.wav");
    const QString longMp3 = TempPath("long.mp3");
    ASSERT_TRUE(WriteLevel(level, 30.0, 2, 0.5f));
    ASSERT_TRUE(WriteLongUntaggedMp3(longMp3, 60));
    ASSERT_TRUE(FPlayer.Play(level));
    ASSERT_TRUE(WaitForOpens());

    TPlayer other(0);
    other.InitBassEngine(kLoopbackDevice);
    const std::vector<float> heard = HeardWhile([&] {
        ASSERT_TRUE(other.Play(longMp3));
        ASSERT_TRUE(WaitForOpens());
    });

    EXPECT_EQ(other.MainPlayerStatus(), TPlayerStatus::psPlay);
    EXPECT_NEAR(AudioEngine::ChannelLength(other.MainStream()) / 8.0 / kRate, 3600.0, 30.0);
    EXPECT_GT(Frames(heard), kRate / 2);
    const int gap = LongestGap(heard);
    EXPECT_EQ(gap, 0) << "silence of " << gap * 1000.0 / kRate << " ms while the file opened";
}

namespace {

// Frames the refill thread's period (40 ms) lasts.
constexpr int kRefillPeriodFrames = kRate / 25;

struct TStartCase {
    const char* name;
    // Frames mixed between the end of the first sound and the start of the second; -1: the second
    // starts in the refill pass in which the first ends.
    int framesBetween;
};

class RefillStart : public TLoopbackPlayerFixture<testing::TestWithParam<TStartCase>> {
protected:
    // Mixes AFrames as a real output does, with a refill pass every refill period before each piece.
    std::vector<float> MixAtRefillPace(int AFrames)
    {
        std::vector<float> heard;
        for (int done = 0; done < AFrames; done += kRefillPeriodFrames) {
            AudioEngineTesting::RefillNow(kLoopbackDevice);
            const auto piece =
                AudioEngineTesting::MixWithoutRefill(kLoopbackDevice, std::min(kRefillPeriodFrames, AFrames - done));
            heard.insert(heard.end(), piece.begin(), piece.end());
        }
        return heard;
    }
};

} // namespace

// A sound that starts once the output has gone quiet (a real output is paused then), or a few
// milliseconds after another sound's end, comes out whole and in one piece, sample for sample as
// decoded, though the refill comes only every 40 ms.
TEST_P(RefillStart, ASoundStartingAfterAnotherEndedComesOutWholeAndInOnePiece)
{
    const QString first = TempPath("first.wav");
    const QString second = TempPath("ramp.wav");
    constexpr double kSeconds = 1.9;
    ASSERT_TRUE(WriteLevel(first, 0.3, 2, 0.25f));
    ASSERT_TRUE(WriteRamp(second, kSeconds));
    const int rampFrames = static_cast<int>(std::llround(kSeconds * kRate));

    ASSERT_TRUE(FPlayer.Play(first));
    ASSERT_TRUE(WaitForOpens());
    // Until the first sound has ended and its source is given back.
    for (int i = 0; i < 100 && AudioEngineTesting::SourcesInUse(kLoopbackDevice) > 0; ++i)
        MixAtRefillPace(kRate / 100);
    ASSERT_EQ(AudioEngineTesting::SourcesInUse(kLoopbackDevice), 0) << "the first sound ended";
    if (GetParam().framesBetween > 0)
        MixAtRefillPace(GetParam().framesBetween);

    TPlayer other(0);
    other.InitBassEngine(kLoopbackDevice);
    other.SetSlidemodus(false);
    ASSERT_TRUE(other.Play(second));
    ASSERT_TRUE(WaitForOpens());
    const std::vector<float> heard = MixAtRefillPace(rampFrames + kRate / 2);

    const std::vector<float> sounding = Sounding(heard);
    EXPECT_EQ(LongestGap(heard), 0) << "a pause inside the sound";
    ASSERT_EQ(static_cast<int>(sounding.size()), rampFrames) << "not all of it, or some of it twice";
    int differing = 0;
    for (int frame = 0; frame < rampFrames; ++frame) {
        const float decoded = static_cast<float>(static_cast<double>(frame + 1) / rampFrames);
        differing += std::fabs(sounding[static_cast<std::size_t>(frame)] - decoded) > 1e-6f;
    }
    EXPECT_EQ(differing, 0) << "samples not as decoded";
}

INSTANTIATE_TEST_SUITE_P(Cases, RefillStart,
                         testing::Values(TStartCase{"OnAQuietOutput", kRate}, TStartCase{"ThreeMillisecondsAfterTheEnd", 132},
                                         TStartCase{"InTheRefillPassOfTheEnd", -1}),
                         [](const testing::TestParamInfo<TStartCase>& AInfo) { return std::string(AInfo.param.name); });
