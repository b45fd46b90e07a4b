/*
 * Tests how a TPlayer behaves when its output device cannot open, when the audio engine is
 * unavailable, when two players share one device, and when the engine is stopped and freed under a
 * live player. Before each test a message handler is installed that records every text shown and
 * answers maOk. This lets each test check that a failure stays quiet or is reported just once. A
 * half-second stereo level file at 0.5 is written before every test.
 */
#include "AudioTestSupport.h"
#include "audio/AudioEngine.h"
#include "AudioEngineTesting.h"
#include "audio/LxPlayer.h"
#include "common/MessageBoxes.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace AudioTestSupport;

namespace {

class PlayerDevices : public testing::Test {
protected:
    TLoopbackEngine FEngine; // frees the engine and restores its settings afterwards
    QStringList FShown;

    void SetUp() override
    {
        // Every message text is appended to FShown and answered with maOk, so no dialog blocks the
        // test and the texts can be compared afterwards.
        SetMessageHandler([this](TMessageKind, const QString& AText) {
            FShown << AText;
            return TMessageAnswer::maOk;
        });
        ASSERT_TRUE(WriteLevel(TempPath("level.wav"), 0.5, 2, 0.5f));
    }
};

} // namespace

TEST_F(PlayerDevices, ADeviceThatCannotOpenGivesErrFileQuietly)
{
    // Neither device number opens. Each must leave the player at psErrFile with zero progress.
    for (const std::uint32_t device : {AudioEngine::kNoSoundDevice, 77u}) {
        TPlayer player(0);
        player.InitBassEngine(device);
        EXPECT_FALSE(player.Play(TempPath("level.wav"))) << device;
        EXPECT_EQ(player.MainPlayerStatus(), TPlayerStatus::psErrFile) << device;
        EXPECT_EQ(player.MainProgress(), 0);
        // Stop after a play that never started must be harmless.
        player.Stop();
    }
    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(PlayerDevices, NoOpenAlOutputAtAllGivesErrFileQuietly)
{
    // The device list is replaced by one holding only a default entry, so no enabled output
    // answers to number 2.
    AudioEngineTesting::SetDeviceListSource([] {
        return std::vector<TDeviceInfo>{TDeviceInfo{QStringLiteral("Default"), QString(), AudioEngine::kDeviceDefault}};
    });
    EXPECT_FALSE(AudioEngine::InitDevice(2)) << "no enabled output by that number";
    TPlayer player(0);
    player.InitBassEngine(2);
    EXPECT_FALSE(player.Play(TempPath("level.wav")));
    EXPECT_EQ(player.MainPlayerStatus(), TPlayerStatus::psErrFile);
    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(PlayerDevices, SettingUpTheSameDeviceTwiceIsHarmless)
{
    TPlayer first(0);
    TPlayer second(0);
    first.InitBassEngine(kLoopbackDevice);
    ASSERT_TRUE(first.Play(TempPath("level.wav")));
    second.InitBassEngine(kLoopbackDevice);
    // Opening a device that is already open answers true instead of failing.
    EXPECT_TRUE(AudioEngine::InitDevice(kLoopbackDevice));
    ASSERT_TRUE(second.Play(TempPath("level.wav")));
    // Both players sound at 0.5 on the shared device, so past the first 2048 frames the mixed peak
    // is 0.5 + 0.5 = 1.0.
    EXPECT_NEAR(Peak(FEngine.Render(4096), 2048), 1.0f, 1e-5);
}

TEST_F(PlayerDevices, AnUnavailableEngineIsReportedOncePerRun)
{
    AudioEngineTesting::SetUnavailable(true);
    // The notice is reset first so this test sees its single message even if an earlier test
    // already used up the once-per-run notice.
    AudioEngineTesting::ResetUnavailableNotice();
    TPlayer first(0);
    TPlayer second(0);
    first.InitBassEngine(kLoopbackDevice);
    second.InitBassEngine(kLoopbackDevice);
    ASSERT_EQ(FShown, QStringList{QStringLiteral("Audioausgabe nicht verfügbar!")});
    EXPECT_FALSE(first.Play(TempPath("level.wav")));
    EXPECT_FALSE(second.Play(TempPath("level.wav")));
    // psNone, not psErrFile: with no engine the play is refused before it is taken on.
    EXPECT_EQ(first.MainPlayerStatus(), TPlayerStatus::psNone);
    EXPECT_EQ(FShown.size(), 1);
    // Reset again so that later tests start with the notice still unused.
    AudioEngineTesting::ResetUnavailableNotice();
}

TEST_F(PlayerDevices, ShutdownSilencesAndFreesEverything)
{
    TPlayer player(0);
    player.InitBassEngine(kLoopbackDevice);
    ASSERT_TRUE(player.Play(TempPath("level.wav")));
    // Stop silences the output without freeing anything. Free then releases every channel and
    // closes the device.
    AudioEngine::Stop();
    EXPECT_EQ(Peak(FEngine.Render(2048)), 0.0f);
    AudioEngine::Free();
    EXPECT_EQ(AudioEngineTesting::ChannelCount(), 0);
    EXPECT_FALSE(AudioEngineTesting::DeviceIsOpen(kLoopbackDevice));
    // The player outlives the engine: reading and stopping are harmless.
    EXPECT_EQ(player.MainProgress(), 0);
    player.Stop();
}
