/*
 * Tests the life of a player's channels on the loopback device: initial values, Stop with and
 * without freeing, and how successive plays keep the previous channel as slide stream and free the
 * one before. Also covered are what happens at a file's end, progress over time, destruction, many
 * overlapping players, a limited source pool and the streaming of a long file in pieces. Most
 * tests use the fixture's player with fades off. The pool test frees the engine and sets loopback
 * up again with only three sources before any player starts.
 */
#include "AudioTestSupport.h"
#include "LoopbackPlayerFixture.h"
#include "audio/AudioEngine.h"
#include "AudioEngineTesting.h"
#include "audio/LxPlayer.h"

#include <gtest/gtest.h>

using namespace AudioTestSupport;

namespace {

constexpr int kSettled = 2048;

class PlayerLifecycle : public TLoopbackPlayerFixture<> {};

} // namespace

TEST(PlayerInitialValues, AsCreated)
{
    TPlayer player(42);
    // The number given to the constructor is kept as MainWindowHandle.
    EXPECT_EQ(player.MainWindowHandle, 42u);
    EXPECT_EQ(player.MainPlayerStatus(), TPlayerStatus::psNone);
    EXPECT_FLOAT_EQ(player.MainVolume(), 100);
    // Fades are on by default; the fixture turns them off for its player.
    EXPECT_TRUE(player.Slidemodus());
    EXPECT_EQ(player.MainAudioFile(), nullptr);
    EXPECT_EQ(player.MainStream(), 0u);
    EXPECT_EQ(player.MainSlideStream(), 0u);
    EXPECT_EQ(player.MainProgress(), 0);
    // Stop on a player that never played leaves psNone; it does not become psStop.
    player.Stop();
    EXPECT_EQ(player.MainPlayerStatus(), TPlayerStatus::psNone);
}

TEST_F(PlayerLifecycle, StopSilencesAtOnceAndKeepsTheChannel)
{
    const QString path = TempPath("level.wav");
    ASSERT_TRUE(WriteLevel(path, 2.0, 2, 0.5f));
    ASSERT_TRUE(FPlayer.Play(path));
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psPlay);
    EXPECT_NEAR(Peak(FEngine.Render(4096), kSettled), 0.5f, 1e-5);
    // Progress is taken after 4096 frames, so it must be above zero and then stay exactly the same
    // once stopped.
    const double progress = FPlayer.MainProgress();
    EXPECT_GT(progress, 0);
    FPlayer.Stop();
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psStop);
    EXPECT_EQ(Peak(FEngine.Render(4096)), 0.0f);
    // The stopped channel stays with its position; it holds neither file nor source.
    EXPECT_NE(FPlayer.MainStream(), 0u);
    EXPECT_DOUBLE_EQ(FPlayer.MainProgress(), progress);
    EXPECT_EQ(AudioEngineTesting::OpenFileCount(), 0);
    EXPECT_EQ(AudioEngineTesting::SourcesInUse(kLoopbackDevice), 0);
}

TEST_F(PlayerLifecycle, StopWithFreeDropsTheChannel)
{
    const QString path = TempPath("level.wav");
    ASSERT_TRUE(WriteLevel(path, 1.0, 2, 0.5f));
    ASSERT_TRUE(FPlayer.Play(path));
    const std::uint32_t channel = FPlayer.MainStream();
    // The second argument frees the channel: MainStream becomes 0 and the old handle is unknown to
    // the engine.
    FPlayer.Stop(false, true);
    EXPECT_EQ(FPlayer.MainStream(), 0u);
    // ChannelLength answers -1 for a handle that no longer exists.
    EXPECT_EQ(AudioEngine::ChannelLength(channel), -1);
    EXPECT_EQ(FPlayer.MainProgress(), 0);
}

TEST_F(PlayerLifecycle, SecondPlayStopsTheFirstChannelAndTheThirdFreesIt)
{
    const QString a = TempPath("a.wav");
    const QString b = TempPath("b.wav");
    const QString c = TempPath("c.wav");
    ASSERT_TRUE(WriteLevel(a, 2.0, 2, 0.1f));
    ASSERT_TRUE(WriteLevel(b, 2.0, 2, 0.2f));
    ASSERT_TRUE(WriteLevel(c, 2.0, 2, 0.3f));

    ASSERT_TRUE(FPlayer.Play(a));
    const std::uint32_t first = FPlayer.MainStream();
    FEngine.Render(4096);
    ASSERT_TRUE(FPlayer.Play(b));
    const std::uint32_t second = FPlayer.MainStream();
    EXPECT_NE(second, first);
    // The previous channel becomes MainSlideStream: stopped, not sounding, but still allocated.
    EXPECT_EQ(FPlayer.MainSlideStream(), first);
    EXPECT_FALSE(AudioEngine::ChannelIsSounding(first));
    EXPECT_GT(AudioEngine::ChannelLength(first), 0) << "stopped, still allocated";
    // Only the second file sounds: the first was stopped.
    const auto samples = FEngine.Render(4096);
    EXPECT_NEAR(Peak(samples, kSettled), 0.2f, 1e-5);

    // The third play frees the channel from two plays back and makes the second the slide stream.
    // A player thus holds at most two channels, which ChannelCount 2 confirms.
    ASSERT_TRUE(FPlayer.Play(c));
    EXPECT_EQ(AudioEngine::ChannelLength(first), -1) << "freed";
    EXPECT_EQ(FPlayer.MainSlideStream(), second);
    EXPECT_FALSE(AudioEngine::ChannelIsSounding(second));
    EXPECT_NEAR(Peak(FEngine.Render(4096), kSettled), 0.3f, 1e-5);
    EXPECT_EQ(AudioEngineTesting::ChannelCount(), 2);
    EXPECT_EQ(FPlayer.MainAudioFile()->Pfad, c);
}

TEST_F(PlayerLifecycle, AtTheEndProgressIsHundredAndTheStatusStaysPlay)
{
    const QString path = TempPath("short.wav");
    ASSERT_TRUE(WriteLevel(path, 0.5, 2, 0.5f));
    ASSERT_TRUE(FPlayer.Play(path));
    // A quarter second into a half-second file puts progress near 50; the bounds are kept loose.
    FEngine.Render(kRate / 4);
    const double midway = FPlayer.MainProgress();
    EXPECT_GT(midway, 20);
    EXPECT_LT(midway, 80);
    const auto rest = FEngine.Render(kRate);
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psPlay);
    EXPECT_DOUBLE_EQ(FPlayer.MainProgress(), 100);
    // Silence after the end, and the finished channel let go of its file and source.
    EXPECT_EQ(Peak(rest, kRate / 4 + 16), 0.0f);
    EXPECT_EQ(AudioEngineTesting::OpenFileCount(), 0);
    EXPECT_EQ(AudioEngineTesting::SourcesInUse(kLoopbackDevice), 0);
    // Playing again starts from the beginning.
    ASSERT_TRUE(FPlayer.Play(path));
    FEngine.Render(2048);
    // After 2048 frames progress is below 20, showing the new play started from the beginning
    // rather than staying at 100.
    EXPECT_LT(FPlayer.MainProgress(), 20);
}

TEST_F(PlayerLifecycle, ProgressClimbsSteadilyThroughALongerFile)
{
    const QString path = TempPath("two.wav");
    ASSERT_TRUE(WriteLevel(path, 2.0, 2, 0.5f));
    ASSERT_TRUE(FPlayer.Play(path));
    double last = 0;
    for (int quarter = 1; quarter <= 7; ++quarter) {
        FEngine.Render(kRate / 4);
        const double progress = FPlayer.MainProgress();
        // Each quarter second of a two-second file adds 12.5: after seven quarters about 87.5,
        // rising every time.
        EXPECT_NEAR(progress, quarter * 12.5, 0.5);
        EXPECT_GT(progress, last);
        last = progress;
    }
}

TEST_F(PlayerLifecycle, DestroyingAPlayerFreesItsChannels)
{
    const QString path = TempPath("level.wav");
    ASSERT_TRUE(WriteLevel(path, 1.0, 2, 0.5f));
    {
        TPlayer player(0);
        player.InitBassEngine(kLoopbackDevice);
        ASSERT_TRUE(player.Play(path));
        ASSERT_TRUE(player.Play(path));
        // Two plays leave the current channel and the slide stream.
        EXPECT_EQ(AudioEngineTesting::ChannelCount(), 2);
    }
    // The destructor freed both channels, and nothing sounds afterwards.
    EXPECT_EQ(AudioEngineTesting::ChannelCount(), 0);
    EXPECT_EQ(Peak(FEngine.Render(4096)), 0.0f);
}

TEST_F(PlayerLifecycle, TwoHundredSoundsOverlap)
{
    const QString path = TempPath("quiet.wav");
    ASSERT_TRUE(WriteLevel(path, 1.0, 2, 0.001f));
    std::vector<std::unique_ptr<TPlayer>> players;
    for (int i = 0; i < 200; ++i) {
        players.push_back(std::make_unique<TPlayer>(0));
        players.back()->InitBassEngine(kLoopbackDevice);
        ASSERT_TRUE(players.back()->Play(path)) << "player " << i;
    }
    // Two hundred sounds at 0.001 add up to 0.2, so every one of them is mixed in.
    EXPECT_NEAR(Peak(FEngine.Render(4096), kSettled), 0.2f, 1e-4);
}

TEST_F(PlayerLifecycle, APlayBeyondThePoolAnswersFalseLikeAnUnopenableFile)
{
    // The engine is freed, the pool limited to three sources and loopback set up again, all before
    // any player initialises.
    AudioEngine::Free();
    AudioEngineTesting::SetSourcePoolSize(3);
    AudioEngineTesting::UseLoopback(kLoopbackDevice);
    const QString path = TempPath("level.wav");
    ASSERT_TRUE(WriteLevel(path, 1.0, 2, 0.1f));
    std::vector<std::unique_ptr<TPlayer>> players;
    for (int i = 0; i < 4; ++i) {
        players.push_back(std::make_unique<TPlayer>(0));
        players.back()->InitBassEngine(kLoopbackDevice);
    }
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(players[static_cast<std::size_t>(i)]->Play(path));
    // Without a free source the play fails at once with psErrFile, instead of being taken on and
    // failing later when opened.
    EXPECT_FALSE(players[3]->Play(path)) << "no source: answered at once";
    EXPECT_EQ(players[3]->MainPlayerStatus(), TPlayerStatus::psErrFile);
    ASSERT_TRUE(WaitForOpens());
    EXPECT_EQ(AudioEngineTesting::OpenFileCount(), 3);
    // Three files are open and mixed at 0.1 each, giving a peak of 0.3.
    EXPECT_NEAR(Peak(FEngine.Render(4096), kSettled), 0.3f, 1e-5);

    // A stopped sound gives its source back.
    players[0]->Stop();
    // Stopping player 0 gave back its source, so player 3 now gets one.
    EXPECT_TRUE(players[3]->Play(path));
    EXPECT_EQ(players[3]->MainPlayerStatus(), TPlayerStatus::psPlay);
}

TEST_F(PlayerLifecycle, ALongFileIsStreamedInSmallPieces)
{
    const QString path = TempPath("long.wav");
    ASSERT_TRUE(WriteLevel(path, 30.0, 2, 0.25f));
    ASSERT_TRUE(FPlayer.Play(path));
    const int limit = kRate / 2; // half a second of a thirty-second file
    // Right after Play, and after each of three rendered seconds, the buffer holds more than zero
    // frames but no more than half a second.
    EXPECT_LE(AudioEngineTesting::BufferedFrames(FPlayer.MainStream()), limit);
    for (int second = 0; second < 3; ++second) {
        EXPECT_NEAR(Peak(FEngine.Render(kRate), kSettled), 0.25f, 1e-5);
        EXPECT_GT(AudioEngineTesting::BufferedFrames(FPlayer.MainStream()), 0);
        EXPECT_LE(AudioEngineTesting::BufferedFrames(FPlayer.MainStream()), limit);
    }
    // Three seconds of a thirty-second file is 10 percent.
    EXPECT_NEAR(FPlayer.MainProgress(), 10, 0.5);
}
