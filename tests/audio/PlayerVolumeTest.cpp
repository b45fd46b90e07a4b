/*
 * Tests how TPlayer's main volume scales the sound it plays, using the loopback device, where
 * FEngine renders what all players sound together. Each player comes from the fixture. Levels are
 * measured with Peak and Rms after the first kSettled frames. The parameterized test checks what
 * MainVolume reads back after SetMainVolume and the level that results. The other tests cover a
 * change during playback, two players mixing as a plain sum with no limiter above full scale, and
 * mono files sounding as loud as stereo ones.
 */
#include "AudioTestSupport.h"
#include "AudioEngineTesting.h"
#include "audio/LxPlayer.h"

#include <gtest/gtest.h>

using namespace AudioTestSupport;

namespace {

// OpenAL smooths a new gain over its first samples; levels are read after that.
constexpr int kSettled = 2048;

class PlayerOnLoopback : public testing::Test {
protected:
    TLoopbackEngine FEngine;

    // Each call gives a fresh player, numbered 0, bound to the loopback device, with
    // SetSlidemodus(false) applied before anything plays; unique_ptr ends it with the test.
    std::unique_ptr<TPlayer> NewPlayer()
    {
        auto player = std::make_unique<TPlayer>(0);
        player->InitBassEngine(kLoopbackDevice);
        player->SetSlidemodus(false);
        return player;
    }
};

// set goes to SetMainVolume; readBack is what MainVolume must return, and the percentage the
// file's level is scaled by.
struct TVolumeCase {
    float set;
    float readBack;
};

class PlayerVolume : public PlayerOnLoopback, public testing::WithParamInterface<TVolumeCase> {};

} // namespace

TEST_P(PlayerVolume, ReadsBackClampedAndSoundsAtTheFraction)
{
    const QString path = TempPath("level.wav");
    ASSERT_TRUE(WriteLevel(path, 1.0, 2, 0.5f));
    auto player = NewPlayer();
    player->SetMainVolume(GetParam().set);
    EXPECT_FLOAT_EQ(player->MainVolume(), GetParam().readBack);
    ASSERT_TRUE(player->Play(path));
    const auto samples = FEngine.Render(8192);
    // The file holds a constant 0.5, so peak and RMS both equal 0.5 × readBack / 100: set 50 gives
    // 0.25, set 150 reads back 100 and gives 0.5, set -5 reads back 0 and gives silence.
    const float expected = 0.5f * GetParam().readBack / 100.0f;
    EXPECT_NEAR(Peak(samples, kSettled), expected, 1e-5);
    EXPECT_NEAR(Rms(samples, kSettled), expected, 1e-5);
}

// Values inside 0..100, values beyond each end that are clamped, and both edges 0 and 1.
INSTANTIATE_TEST_SUITE_P(Percent, PlayerVolume,
                         testing::Values(TVolumeCase{100, 100}, TVolumeCase{50, 50}, TVolumeCase{150, 100},
                                         TVolumeCase{-5, 0}, TVolumeCase{1, 1}, TVolumeCase{0, 0}));

TEST_F(PlayerOnLoopback, FiftyPercentIsHalfTheAmplitudeOfAHundred)
{
    const QString path = TempPath("sine.wav");
    ASSERT_TRUE(WriteSine(path, TFileKind::fkWav16, 1.0, 2, 0.8));
    auto full = NewPlayer();
    ASSERT_TRUE(full->Play(path));
    const float fullPeak = Peak(FEngine.Render(8192), kSettled);
    // Stopped so the second render holds only the half-volume player.
    full->Stop();
    auto half = NewPlayer();
    half->SetMainVolume(50);
    ASSERT_TRUE(half->Play(path));
    const float halfPeak = Peak(FEngine.Render(8192), kSettled);
    EXPECT_NEAR(fullPeak, 0.8f, 1e-3);
    // A player that never had its volume set plays the 0.8 sine unscaled, so 50 must give about
    // 0.4.
    EXPECT_NEAR(halfPeak, fullPeak / 2, 1e-4);
}

TEST_F(PlayerOnLoopback, VolumeChangeWhilePlayingTakesEffectAtOnce)
{
    const QString path = TempPath("level.wav");
    ASSERT_TRUE(WriteLevel(path, 1.0, 2, 0.4f));
    auto player = NewPlayer();
    ASSERT_TRUE(player->Play(path));
    EXPECT_NEAR(Peak(FEngine.Render(4096), kSettled), 0.4f, 1e-5);
    player->SetMainVolume(25);
    // 25 percent of the 0.4 level is 0.1, heard within the next render once kSettled frames have
    // passed.
    EXPECT_NEAR(Rms(FEngine.Render(4096), kSettled), 0.1f, 1e-5);
}

TEST_F(PlayerOnLoopback, TwoPlayersSoundTogetherAsTheirSum)
{
    const QString a = TempPath("a.wav");
    const QString b = TempPath("b.wav");
    ASSERT_TRUE(WriteSine(a, TFileKind::fkWavFloat, 1.0, 2, 0.3, 440));
    ASSERT_TRUE(WriteSine(b, TFileKind::fkWavFloat, 1.0, 2, 0.2, 660));

    auto first = NewPlayer();
    ASSERT_TRUE(first->Play(a));
    const auto alone1 = FEngine.Render(8192);
    first->Stop();
    auto second = NewPlayer();
    second->SetMainVolume(50);
    ASSERT_TRUE(second->Play(b));
    const auto alone2 = FEngine.Render(8192);
    second->Stop();

    // The same two players play again, the second still at 50, so together must equal alone1 plus
    // alone2 sample by sample.
    ASSERT_TRUE(first->Play(a));
    ASSERT_TRUE(second->Play(b));
    const auto together = FEngine.Render(8192);
    ASSERT_EQ(together.size(), alone1.size());
    float worst = 0;
    // Samples are interleaved left and right, so kSettled frames are kSettled * 2 samples.
    for (std::size_t i = kSettled * 2; i < together.size(); ++i)
        worst = std::max(worst, std::fabs(together[i] - (alone1[i] + alone2[i])));
    EXPECT_LT(worst, 1e-5f);
    EXPECT_GT(Peak(together, kSettled), 0.3f);
}

TEST_F(PlayerOnLoopback, TheLoopbackMixIsExactBeyondFullScale)
{
    // No limiter here, so that tests read the plain sum.
    const QString path = TempPath("loud.wav");
    ASSERT_TRUE(WriteLevel(path, 1.0, 2, 0.75f));
    auto first = NewPlayer();
    auto second = NewPlayer();
    ASSERT_TRUE(first->Play(path));
    ASSERT_TRUE(second->Play(path));
    EXPECT_FALSE(AudioEngineTesting::DeviceLimiterOn(kLoopbackDevice));
    // Two 0.75 levels sum to 1.5, past full scale 1.0, and must come out unclipped.
    EXPECT_NEAR(Peak(FEngine.Render(8192), kSettled), 1.5f, 1e-5);
}

TEST_F(PlayerOnLoopback, MonoSoundsAsLoudAsStereo)
{
    const QString mono = TempPath("mono.wav");
    const QString stereo = TempPath("stereo.wav");
    ASSERT_TRUE(WriteLevel(mono, 1.0, 1, 0.5f));
    ASSERT_TRUE(WriteLevel(stereo, 1.0, 2, 0.5f));
    auto player = NewPlayer();
    ASSERT_TRUE(player->Play(mono));
    const auto monoOut = FEngine.Render(8192);
    ASSERT_TRUE(player->Play(stereo));
    const auto stereoOut = FEngine.Render(8192);
    // Stepping two samples per frame: a mono file must sound at its full 0.5 on both channels, not
    // split between them.
    for (std::size_t i = kSettled * 2; i < monoOut.size(); i += 2) {
        ASSERT_NEAR(monoOut[i], 0.5f, 1e-5) << "left, frame " << i / 2;
        ASSERT_NEAR(monoOut[i + 1], 0.5f, 1e-5) << "right, frame " << i / 2;
    }
    EXPECT_NEAR(Rms(monoOut, kSettled), Rms(stereoOut, kSettled), 1e-5);
}

TEST_F(PlayerOnLoopback, MonoMp3AsLoudAsStereoMp3)
{
    const QString mono = TempPath("mono.mp3");
    const QString stereo = TempPath("stereo.mp3");
    ASSERT_TRUE(WriteSine(mono, TFileKind::fkMp3, 1.0, 1, 0.5));
    ASSERT_TRUE(WriteSine(stereo, TFileKind::fkMp3, 1.0, 2, 0.5));
    auto player = NewPlayer();
    ASSERT_TRUE(player->Play(mono));
    const double monoRms = Rms(FEngine.Render(16384), kSettled * 2);
    ASSERT_TRUE(player->Play(stereo));
    const double stereoRms = Rms(FEngine.Render(16384), kSettled * 2);
    // A 0.5-amplitude sine has RMS 0.5 / √2 ≈ 0.354; the 0.02 tolerance allows for MP3 coding, and
    // the first kSettled * 2 frames are skipped.
    EXPECT_NEAR(monoRms, 0.5 / std::sqrt(2.0), 0.02);
    EXPECT_NEAR(monoRms, stereoRms, 0.02);
}
