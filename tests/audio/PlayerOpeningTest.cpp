// A play answers before its file is read: the file opens on an opener thread, held here at a gate
// so that whatever the owner does meanwhile falls right into the opening.
#include "AudioTestSupport.h"
#include "LoopbackPlayerFixture.h"
#include "audio/AudioEngine.h"
#include "AudioEngineTesting.h"
#include "audio/LxPlayer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace AudioTestSupport;
using AudioEngineTesting::TOpenGate;

namespace {

// Count of leading frames the level checks skip before measuring.
constexpr int kSettled = 2048;

class PlayerOpening : public TLoopbackPlayerFixture<> {
protected:
    void TearDown() override
    {
        // Both gates are released so a test that fails while one is held does not leave the opener
        // stuck for the next test.
        AudioEngineTesting::SetOpenGate(TOpenGate::ogFile, false);
        AudioEngineTesting::SetOpenGate(TOpenGate::ogLength, false);
    }

    // Plays APath with the opener held at AGate once it reaches it.
    void PlayHeldAt(TPlayer& APlayer, const QString& APath, TOpenGate AGate, int AHeldBefore = 0)
    {
        // The gate is closed before Play, so the opener stops when it reaches it.
        // WaitForOpensAtGate then waits until AHeldBefore + 1 openings are held there, counting
        // any plays already waiting.
        AudioEngineTesting::SetOpenGate(AGate, true);
        ASSERT_TRUE(APlayer.Play(APath)) << "taken on while the opener is held";
        ASSERT_TRUE(AudioEngineTesting::WaitForOpensAtGate(AHeldBefore + 1));
    }

    void OpenGates()
    {
        AudioEngineTesting::SetOpenGate(TOpenGate::ogFile, false);
        AudioEngineTesting::SetOpenGate(TOpenGate::ogLength, false);
        // Both gates are released, then the call waits until every pending opening has finished,
        // so the checks that follow see settled results.
        ASSERT_TRUE(WaitForOpens());
    }
};

} // namespace

TEST_F(PlayerOpening, PlayAnswersBeforeTheFileIsReadAndTheSoundStartsWhenItIsOpen)
{
    const QString path = TempPath("level.wav");
    ASSERT_TRUE(WriteLevel(path, 2.0, 2, 0.5f));
    PlayHeldAt(FPlayer, path, TOpenGate::ogFile);

    // Taken on: owners see a sound that is about to start.
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psPlay);
    // While held, status, channel and record already show the new file, but progress is 0.
    EXPECT_EQ(FPlayer.MainProgress(), 0);
    EXPECT_NE(FPlayer.MainStream(), 0u);
    ASSERT_NE(FPlayer.MainAudioFile(), nullptr);
    EXPECT_EQ(FPlayer.MainAudioFile()->Pfad, path);
    EXPECT_EQ(Peak(FEngine.Render(4096)), 0.0f) << "nothing to hear before the file is open";

    OpenGates();
    // 8192 frames give the just-opened file time to start and reach its level past the skipped
    // frames.
    EXPECT_NEAR(Peak(FEngine.Render(8192), kSettled), 0.5f, 1e-5);
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psPlay);
    EXPECT_GT(FPlayer.MainProgress(), 0);
}

struct TInterruption {
    const char* name;
    // Interrupts the held opening. It receives the owning pointer itself because one case destroys
    // the player.
    std::function<void(std::unique_ptr<TPlayer>&)> act;
    // True when the player survives and was stopped by its owner, so its status and progress can
    // still be checked.
    bool stoppedByOwner;
};

class PlayerOpeningInterrupted : public PlayerOpening, public testing::WithParamInterface<TInterruption> {};

TEST_P(PlayerOpeningInterrupted, KeepsTheFileSilentAndClosesIt)
{
    const QString path = TempPath("level.wav");
    ASSERT_TRUE(WriteLevel(path, 2.0, 2, 0.5f));
    auto owner = std::make_unique<TPlayer>(0);
    owner->InitBassEngine(kLoopbackDevice);
    // Fades are turned off as in the fixture, so a stop silences at once.
    owner->SetSlidemodus(false);
    PlayHeldAt(*owner, path, TOpenGate::ogFile);

    // The interruption happens while the opener is still held at the file gate.
    GetParam().act(owner);
    OpenGates();

    EXPECT_EQ(Peak(FEngine.Render(8192)), 0.0f) << "the stop came first and wins";
    EXPECT_EQ(AudioEngineTesting::OpenFileCount(), 0) << "the file was closed unheard";
    EXPECT_EQ(AudioEngineTesting::SourcesInUse(kLoopbackDevice), 0);
    if (GetParam().stoppedByOwner) {
        EXPECT_EQ(owner->MainPlayerStatus(), TPlayerStatus::psStop);
        EXPECT_EQ(owner->MainProgress(), 0);
    }
}

// Four interruptions: a plain Stop, a Stop that frees the channel, destroying the player, and
// stopping the engine.
INSTANTIATE_TEST_SUITE_P(
    Owner, PlayerOpeningInterrupted,
    testing::Values(TInterruption{"Stop",
                                  [](std::unique_ptr<TPlayer>& APlayer) {
                                      APlayer->Stop();
                                      EXPECT_EQ(APlayer->MainPlayerStatus(), TPlayerStatus::psStop);
                                  },
                                  true},
                    TInterruption{"StopFreeingTheChannel",
                                  [](std::unique_ptr<TPlayer>& APlayer) {
                                      APlayer->Stop(false, true);
                                      EXPECT_EQ(APlayer->MainStream(), 0u);
                                  },
                                  true},
                    TInterruption{"Destroyed",
                                  [](std::unique_ptr<TPlayer>& APlayer) {
                                      APlayer.reset();
                                      // The destroyed player's channels are gone even though its
                                      // opening is still pending; the fixture's player holds none.
                                      EXPECT_EQ(AudioEngineTesting::ChannelCount(), 0);
                                  },
                                  false},
                    TInterruption{"EngineStopped", [](std::unique_ptr<TPlayer>&) { AudioEngine::Stop(); }, false}),
    [](const testing::TestParamInfo<TInterruption>& AInfo) { return std::string(AInfo.param.name); });

TEST_F(PlayerOpening, ASecondPlayWhileTheFirstFileOpensPlaysOnlyTheSecond)
{
    const QString first = TempPath("first.wav");
    const QString second = TempPath("second.wav");
    ASSERT_TRUE(WriteLevel(first, 2.0, 2, 0.1f));
    ASSERT_TRUE(WriteLevel(second, 2.0, 2, 0.2f));
    PlayHeldAt(FPlayer, first, TOpenGate::ogFile);
    const std::uint32_t firstChannel = FPlayer.MainStream();
    // The second play is also held. AHeldBefore of 1 waits for two openings at the gate.
    PlayHeldAt(FPlayer, second, TOpenGate::ogFile, 1);
    EXPECT_EQ(FPlayer.MainSlideStream(), firstChannel);

    OpenGates();
    // Only the second file, at 0.2, is heard once both openings complete.
    EXPECT_NEAR(Peak(FEngine.Render(8192), kSettled), 0.2f, 1e-5) << "the second alone";
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psPlay);
    EXPECT_EQ(FPlayer.MainAudioFile()->Pfad, second);
    EXPECT_FALSE(AudioEngine::ChannelIsSounding(firstChannel));
    // Only one file stays open: the first was closed without being heard.
    EXPECT_EQ(AudioEngineTesting::OpenFileCount(), 1);
}

TEST_F(PlayerOpening, AnUnplayableFileAnswersErrFileOnceOpenedAndThePreviousSoundStaysStopped)
{
    const QString good = TempPath("good.wav");
    const QString bad = TempPath("bad.wav");
    ASSERT_TRUE(WriteLevel(good, 2.0, 2, 0.5f));
    ASSERT_TRUE(WriteBytes(bad, RandomBytes(5000, 9)));
    ASSERT_TRUE(FPlayer.Play(good));
    // Renders so the good sound is playing before the bad play comes.
    FEngine.Render(4096);
    const std::uint32_t goodChannel = FPlayer.MainStream();

    PlayHeldAt(FPlayer, bad, TOpenGate::ogFile);
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psPlay) << "not known before the file is read";
    EXPECT_FALSE(AudioEngine::ChannelIsSounding(goodChannel)) << "the previous sound stops at once";

    OpenGates();
    // Once the bad file has been read, status turns to psErrFile and the channel and record revert
    // to the good file's.
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psErrFile);
    EXPECT_EQ(FPlayer.MainStream(), goodChannel);
    EXPECT_EQ(FPlayer.MainAudioFile()->Pfad, good);
    EXPECT_EQ(Peak(FEngine.Render(4096)), 0.0f);
    // The channel made for the bad file is gone; only the good one remains.
    EXPECT_EQ(AudioEngineTesting::ChannelCount(), 1);
    // The owner's next play is an ordinary one.
    ASSERT_TRUE(FPlayer.Play(good));
    EXPECT_NEAR(Peak(FEngine.Render(8192), kSettled), 0.5f, 1e-5);
}

TEST_F(PlayerOpening, AnUntaggedMp3SoundsBeforeItsLengthIsKnownAndProgressWaitsForTheLength)
{
    const QString path = TempPath("untagged.mp3");
    ASSERT_TRUE(WriteUntaggedVbrMp3(path, 6.0));
    // The length gate holds only the length scan, so the file is already open and sounding while
    // its length is pending.
    PlayHeldAt(FPlayer, path, TOpenGate::ogLength);

    const auto first = FEngine.RenderSeconds(1.0);
    EXPECT_GT(Peak(first, kRate / 2), 0.02f) << "the quiet tone sounds already";
    EXPECT_EQ(FPlayer.MainPlayerStatus(), TPlayerStatus::psPlay);
    // Without a length, progress stays 0 instead of being estimated.
    EXPECT_EQ(FPlayer.MainProgress(), 0) << "no progress without the length";

    OpenGates();
    // One second of six is 100/6 ≈ 16.7 percent, checked within one point.
    EXPECT_NEAR(FPlayer.MainProgress(), 100.0 / 6, 1);
    FEngine.RenderSeconds(5.5);
    EXPECT_DOUBLE_EQ(FPlayer.MainProgress(), 100);
}

TEST_F(PlayerOpening, AScanStillRunningHoldsNoOtherSoundBack)
{
    const QString untagged = TempPath("untagged.mp3");
    const QString level = TempPath("level.wav");
    ASSERT_TRUE(WriteUntaggedVbrMp3(untagged, 6.0));
    ASSERT_TRUE(WriteLevel(level, 2.0, 2, 0.5f));
    PlayHeldAt(FPlayer, untagged, TOpenGate::ogLength);

    TPlayer other(0);
    other.InitBassEngine(kLoopbackDevice);
    // The other player's file opens on another opener while the first one is still held.
    ASSERT_TRUE(other.Play(level));
    // Another opener takes it while the first is held.
    ASSERT_TRUE(WaitForOpens());
    EXPECT_TRUE(AudioEngine::ChannelIsSounding(other.MainStream()));
    // The tolerance of 0.06 allows for the quiet tone of the held file sounding at the same time.
    EXPECT_NEAR(Peak(FEngine.Render(8192), kSettled), 0.5f, 0.06f) << "beside the quiet tone";
    EXPECT_EQ(FPlayer.MainProgress(), 0);
    OpenGates();
    EXPECT_GT(FPlayer.MainProgress(), 0);
}

TEST_F(PlayerOpening, TheEngineEndingWhileAFileOpensIsSafe)
{
    const QString path = TempPath("level.wav");
    ASSERT_TRUE(WriteLevel(path, 2.0, 2, 0.5f));
    PlayHeldAt(FPlayer, path, TOpenGate::ogFile);

    // Freeing while an opener is held must succeed and leave no opener, channel or open file
    // behind.
    ASSERT_TRUE(AudioEngine::Free());
    EXPECT_EQ(AudioEngineTesting::OpenerCount(), 0);
    EXPECT_EQ(AudioEngineTesting::ChannelCount(), 0);
    EXPECT_EQ(AudioEngineTesting::OpenFileCount(), 0);
    // Only leaving psPlay is required; which status follows is not fixed.
    EXPECT_NE(FPlayer.MainPlayerStatus(), TPlayerStatus::psPlay);

    // A new engine serves the same player.
    AudioEngineTesting::UseLoopback(kLoopbackDevice);
    FPlayer.InitBassEngine(kLoopbackDevice);
    ASSERT_TRUE(FPlayer.Play(path));
    EXPECT_NEAR(Peak(FEngine.Render(8192), kSettled), 0.5f, 1e-5);
}
