#include "AudioTestSupport.h"
#include "audio/AudioEngine.h"
#include "AudioEngineTesting.h"
#include "audio/LxPlayer.h"
#include "audio/LxSoundcards.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace AudioTestSupport;

namespace {

// The real engine on OpenAL's null output (the tests run with ALSOFT_DRIVERS=null).
class EngineOnNullOutput : public testing::Test {
protected:
    std::uint32_t FDevice = 0;

    void SetUp() override
    {
        AudioEngine::Free();
        TSoundcards cards(0, false);
        cards.LoadSoundcards(false);
        FDevice = cards.StandardDevice();
        ASSERT_NE(FDevice, 0u);
    }
    void TearDown() override { AudioEngine::Free(); }
};

} // namespace

TEST_F(EngineOnNullOutput, TheOutputIsOpenedAheadOfTheFirstSoundAndPausedWhileNothingSounds)
{
    TPlayer player(0);
    player.InitBassEngine(FDevice);
    EXPECT_TRUE(AudioEngine::SelectDevice(FDevice)) << "a listed output is ready";
    // Opened on the engine's thread, so that the first play does not wait for it; nothing mixes yet.
    ASSERT_TRUE(AudioEngineTesting::WaitForPreparedOutputs());
    EXPECT_TRUE(AudioEngineTesting::DeviceIsOpen(FDevice));
    EXPECT_TRUE(AudioEngineTesting::DeviceIsPaused(FDevice)) << "set up, nothing played yet: the output is paused";
    EXPECT_EQ(AudioEngineTesting::SourcesInUse(FDevice), 0);

    ASSERT_TRUE(WriteLevel(TempPath("level.wav"), 5.0, 2, 0.5f));
    ASSERT_TRUE(player.Play(TempPath("level.wav")));
    ASSERT_TRUE(AudioEngineTesting::DeviceIsOpen(FDevice));
    EXPECT_FALSE(AudioEngineTesting::DeviceIsPaused(FDevice));
    EXPECT_EQ(AudioEngineTesting::SourcesInUse(FDevice), 1);

    player.Stop();
    AudioEngineTesting::ServiceNow();
    EXPECT_TRUE(AudioEngineTesting::DeviceIsPaused(FDevice));
    EXPECT_EQ(AudioEngineTesting::SourcesInUse(FDevice), 0);
    EXPECT_EQ(AudioEngineTesting::OpenFileCount(), 0);

    // The first sound after the pause starts as soon as its file is open.
    ASSERT_TRUE(player.Play(TempPath("level.wav")));
    EXPECT_FALSE(AudioEngineTesting::DeviceIsPaused(FDevice));
    ASSERT_TRUE(WaitForOpens());
    EXPECT_TRUE(AudioEngine::ChannelIsSounding(player.MainStream()));
}

TEST_F(EngineOnNullOutput, APlayRightAfterTheSetUpAndTheEngineEndingWhileTheOutputOpensAreSafe)
{
    ASSERT_TRUE(WriteLevel(TempPath("level.wav"), 1.0, 2, 0.5f));
    for (int i = 0; i < 20; ++i) {
        TPlayer player(0);
        player.InitBassEngine(FDevice);
        if (i % 2 == 0) {
            // The play waits for the output being opened instead of opening a second one.
            ASSERT_TRUE(player.Play(TempPath("level.wav")));
            ASSERT_TRUE(WaitForOpens());
            EXPECT_TRUE(AudioEngine::ChannelIsSounding(player.MainStream()));
            EXPECT_EQ(AudioEngineTesting::SourcesInUse(FDevice), 1);
        }
        ASSERT_TRUE(AudioEngine::Free());
        EXPECT_FALSE(AudioEngineTesting::DeviceIsOpen(FDevice));
        EXPECT_TRUE(AudioEngineTesting::RefillThreadIdle());
    }
}

TEST_F(EngineOnNullOutput, ARealOutputKeepsTheLimiter)
{
    TPlayer player(0);
    player.InitBassEngine(FDevice);
    ASSERT_TRUE(WriteLevel(TempPath("level.wav"), 1.0, 2, 0.5f));
    ASSERT_TRUE(player.Play(TempPath("level.wav")));
    ASSERT_TRUE(AudioEngineTesting::DeviceIsOpen(FDevice));
    EXPECT_TRUE(AudioEngineTesting::DeviceLimiterOn(FDevice));
}

TEST_F(EngineOnNullOutput, AnOutputClosedAfterALongSilenceOpensAgainForTheNextSound)
{
    ASSERT_TRUE(WriteLevel(TempPath("level.wav"), 5.0, 2, 0.5f));
    TPlayer player(0);
    player.InitBassEngine(FDevice);
    ASSERT_TRUE(player.Play(TempPath("level.wav")));
    AudioEngineTesting::CloseIdleOutputsNow();
    EXPECT_TRUE(AudioEngineTesting::DeviceIsOpen(FDevice)) << "a sounding output stays open";

    player.Stop();
    AudioEngineTesting::ServiceNow();
    AudioEngineTesting::CloseIdleOutputsNow();
    EXPECT_FALSE(AudioEngineTesting::DeviceIsOpen(FDevice));
    // The stopped channel still answers.
    EXPECT_GT(AudioEngine::ChannelLength(player.MainStream()), 0);

    ASSERT_TRUE(player.Play(TempPath("level.wav")));
    EXPECT_TRUE(AudioEngineTesting::DeviceIsOpen(FDevice));
    ASSERT_TRUE(WaitForOpens());
    EXPECT_TRUE(AudioEngine::ChannelIsSounding(player.MainStream()));
}

TEST_F(EngineOnNullOutput, TheRefillThreadPlaysAFileToItsEndAndThenRests)
{
    // Longer than the first buffers hold, so the refill thread has to feed it. The null output
    // plays in real time: this waits for the sound, bounded, not for the clock.
    ASSERT_TRUE(WriteLevel(TempPath("level.wav"), 0.6, 2, 0.5f));
    TPlayer player(0);
    player.InitBassEngine(FDevice);
    ASSERT_TRUE(player.Play(TempPath("level.wav")));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (player.MainProgress() < 100 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_DOUBLE_EQ(player.MainProgress(), 100);
    EXPECT_EQ(player.MainPlayerStatus(), TPlayerStatus::psPlay);
    EXPECT_EQ(AudioEngineTesting::OpenFileCount(), 0);
    while (!(AudioEngineTesting::DeviceIsPaused(FDevice) && AudioEngineTesting::RefillThreadIdle()) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(AudioEngineTesting::DeviceIsPaused(FDevice));
    EXPECT_TRUE(AudioEngineTesting::RefillThreadIdle());
}

TEST_F(EngineOnNullOutput, StopAndFreeAtShutdown)
{
    TPlayer player(0);
    player.InitBassEngine(FDevice);
    ASSERT_TRUE(WriteLevel(TempPath("level.wav"), 5.0, 2, 0.5f));
    ASSERT_TRUE(player.Play(TempPath("level.wav")));
    EXPECT_TRUE(AudioEngine::Stop());
    EXPECT_FALSE(AudioEngine::ChannelIsSounding(player.MainStream()));
    EXPECT_TRUE(AudioEngineTesting::DeviceIsPaused(FDevice));
    EXPECT_TRUE(AudioEngine::Free());
    EXPECT_TRUE(AudioEngineTesting::RefillThreadIdle());
    EXPECT_FALSE(AudioEngineTesting::DeviceIsOpen(FDevice));
}

TEST_F(EngineOnNullOutput, TheIdleCloseNeverComesBetweenOpeningTheOutputAndCreatingTheSound)
{
    // The refill thread closes idle outputs at any moment; here it does so as fast as it can while
    // a player starts sound after sound, each time on an output that was just closed.
    ASSERT_TRUE(WriteLevel(TempPath("level.wav"), 1.0, 2, 0.5f));
    TPlayer player(0);
    player.InitBassEngine(FDevice);
    std::atomic<bool> stop{false};
    std::thread closer([&] {
        while (!stop)
            AudioEngineTesting::CloseIdleOutputsNow();
    });
    int failed = 0;
    for (int i = 0; i < 200; ++i) {
        if (!player.Play(TempPath("level.wav")) || !WaitForOpens()
            || player.MainPlayerStatus() == TPlayerStatus::psErrFile)
            ++failed;
        player.Stop();
        AudioEngineTesting::ServiceNow();
    }
    stop = true;
    closer.join();
    EXPECT_EQ(failed, 0) << "a valid file answered psErrFile";
}
