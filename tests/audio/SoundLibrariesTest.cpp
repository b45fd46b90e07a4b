// The sound libraries leave memory while nothing sounds and come back for the next sound. This test
// program links none of them itself (its files are written by hand), so that /proc/self/maps shows
// whether the engine's own opening of them is gone.
#include "AudioEngineTesting.h"
#include "WavBytes.h"
#include "audio/AudioEngine.h"
#include "audio/LxPlayer.h"
#include "audio/LxSoundcards.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr int kRate = 44100;
constexpr std::uint32_t kLoopback = 7;

bool Mapped(const std::string& AName)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(AName) != std::string::npos)
            return true;
    }
    return false;
}

// The libraries the engine opens and the decoders libsndfile brings.
const std::vector<std::string>& SoundLibraryNames()
{
    static const std::vector<std::string> names{"libopenal.so", "libsndfile.so", "libFLAC.so", "libvorbis.so",
                                                "libasound.so"};
    return names;
}

std::string StillMapped()
{
    std::string mapped;
    for (const std::string& name : SoundLibraryNames()) {
        if (Mapped(name))
            mapped += name + " ";
    }
    return mapped;
}

// Polls the mappings, bounded: the refill thread closes the libraries on its own.
bool WaitUntilUnmapped()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!StillMapped().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return StillMapped().empty();
}

// A stereo float WAV rising from 1/AFrames to 1, written without libsndfile.
bool WriteRamp(const QString& APath, int AFrames)
{
    const std::uint32_t bytes = static_cast<std::uint32_t>(AFrames) * 8;
    QByteArray data = WavHeader(3, 2, kRate, 32, bytes);
    for (int frame = 0; frame < AFrames; ++frame) {
        const float value = static_cast<float>(static_cast<double>(frame + 1) / AFrames);
        char sample[4];
        std::memcpy(sample, &value, 4);
        data.append(sample, 4);
        data.append(sample, 4);
    }
    QFile file(APath);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The real engine on OpenAL's null output (the tests run with ALSOFT_DRIVERS=null).
class SoundLibraries : public testing::Test {
protected:
    QTemporaryDir FFolder;
    QString FRamp;
    std::uint32_t FDevice = 0;

    void SetUp() override
    {
        ASSERT_TRUE(FFolder.isValid());
        FRamp = FFolder.filePath(QStringLiteral("ramp.wav"));
        ASSERT_TRUE(WriteRamp(FRamp, kRate / 2));
        AudioEngine::Free();
        TSoundcards cards(0, false);
        cards.LoadSoundcards(false);
        FDevice = cards.StandardDevice();
        ASSERT_NE(FDevice, 0u);
    }
    void TearDown() override { AudioEngine::Free(); }

    // A sound on the output, then the silence after which the refill thread closes it.
    void SoundThenIdleClose(TPlayer& APlayer)
    {
        ASSERT_TRUE(APlayer.Play(FRamp));
        ASSERT_TRUE(AudioEngineTesting::WaitForOpens());
        ASSERT_TRUE(AudioEngine::ChannelIsSounding(APlayer.MainStream()));
        ASSERT_TRUE(Mapped("libopenal.so"));
        ASSERT_TRUE(Mapped("libsndfile.so"));
        APlayer.Stop();
        AudioEngineTesting::ServiceNow();
        AudioEngineTesting::CloseIdleOutputsNow();
        ASSERT_FALSE(AudioEngineTesting::DeviceIsOpen(FDevice));
    }
};

} // namespace

TEST_F(SoundLibraries, LeaveAfterTheIdleCloseAndTheNextSoundsComeOutWhole)
{
    TPlayer player(0);
    player.InitBassEngine(FDevice);
    player.SetSlidemodus(false);
    ASSERT_TRUE(AudioEngineTesting::WaitForPreparedOutputs());
    SoundThenIdleClose(player);
    EXPECT_TRUE(WaitUntilUnmapped()) << "still mapped: " << StillMapped();

    // A play after the close opens the output and the libraries again.
    ASSERT_TRUE(player.Play(FRamp));
    ASSERT_TRUE(AudioEngineTesting::WaitForOpens());
    EXPECT_TRUE(AudioEngine::ChannelIsSounding(player.MainStream()));
    EXPECT_EQ(AudioEngineTesting::SourcesInUse(FDevice), 1);
    SoundThenIdleClose(player);
    EXPECT_TRUE(WaitUntilUnmapped()) << "still mapped: " << StillMapped();

    // On the loopback device the sound after the close is what the file holds, sample for sample.
    AudioEngineTesting::UseLoopback(kLoopback);
    TPlayer listened(0);
    listened.InitBassEngine(kLoopback);
    listened.SetSlidemodus(false);
    ASSERT_TRUE(listened.Play(FRamp));
    const std::vector<float> heard = AudioEngineTesting::Render(kLoopback, kRate);
    const int frames = kRate / 2;
    ASSERT_GE(heard.size(), static_cast<std::size_t>(2 * frames));
    int differing = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const float decoded = static_cast<float>(static_cast<double>(frame + 1) / frames);
        differing += std::fabs(heard[static_cast<std::size_t>(2 * frame)] - decoded) > 1e-6f
                     || std::fabs(heard[static_cast<std::size_t>(2 * frame + 1)] - decoded) > 1e-6f;
    }
    EXPECT_EQ(differing, 0) << "samples not as decoded";
    EXPECT_EQ(heard[static_cast<std::size_t>(2 * frames)], 0.0f) << "sounded on after its end";
}

TEST_F(SoundLibraries, StayWhileAChannelOrALoopbackDeviceIsAlive)
{
    TPlayer player(0);
    player.InitBassEngine(FDevice);
    player.SetSlidemodus(false);
    ASSERT_TRUE(player.Play(FRamp));
    ASSERT_TRUE(AudioEngineTesting::WaitForOpens());
    // A channel made and not yet played holds its file and a source.
    ASSERT_TRUE(AudioEngine::SelectDevice(FDevice));
    const std::uint32_t waiting = AudioEngine::CreateFileStream(FRamp, 0);
    ASSERT_NE(waiting, 0u);
    player.Stop();
    AudioEngineTesting::ServiceNow();
    AudioEngineTesting::CloseIdleOutputsNow();
    AudioEngineTesting::ReleaseUnusedLibrariesNow();
    EXPECT_TRUE(AudioEngineTesting::DeviceIsOpen(FDevice));
    EXPECT_TRUE(Mapped("libopenal.so"));
    EXPECT_TRUE(Mapped("libsndfile.so"));
    ASSERT_TRUE(AudioEngine::PlayChannel(waiting, false));
    EXPECT_TRUE(AudioEngine::ChannelIsSounding(waiting));
    ASSERT_TRUE(AudioEngine::FreeChannel(waiting));

    // No real output open, but a loopback device: OpenAL stays.
    AudioEngineTesting::ServiceNow();
    AudioEngineTesting::CloseIdleOutputsNow();
    AudioEngineTesting::UseLoopback(kLoopback);
    ASSERT_TRUE(AudioEngine::InitDevice(kLoopback));
    AudioEngineTesting::ReleaseUnusedLibrariesNow();
    EXPECT_TRUE(Mapped("libopenal.so"));
    TPlayer listened(0);
    listened.InitBassEngine(kLoopback);
    listened.SetSlidemodus(false);
    ASSERT_TRUE(listened.Play(FRamp));
    const std::vector<float> heard = AudioEngineTesting::Render(kLoopback, kRate / 4);
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard[0], 1.0f / (kRate / 2));
}

// The libraries are closed as often as the engine can while sounds are started and files opened
// on other threads: a close inside a call, or under a file or device in use, crashes here.
TEST_F(SoundLibraries, NeverLeaveWhileAFileIsOpenedOrASoundStarts)
{
    TPlayer player(0);
    player.InitBassEngine(FDevice);
    player.SetSlidemodus(false);
    std::atomic<bool> stop{false};
    std::atomic<int> closes{0};
    std::thread closer([&] {
        while (!stop) {
            AudioEngineTesting::CloseIdleOutputsNow();
            AudioEngineTesting::ReleaseUnusedLibrariesNow();
            closes += !Mapped("libsndfile.so");
        }
    });
    int failed = 0;
    for (int i = 0; i < 150; ++i) {
        if (!player.Play(FRamp) || !AudioEngineTesting::WaitForOpens()
            || player.MainPlayerStatus() == TPlayerStatus::psErrFile)
            ++failed;
        player.Stop();
        AudioEngineTesting::ServiceNow();
        // A file opened by the caller, without the engine's lock, while the output rests.
        if (const std::uint32_t channel = AudioEngine::CreateFileStream(FRamp, 0))
            AudioEngine::FreeChannel(channel);
    }
    stop = true;
    closer.join();
    EXPECT_EQ(failed, 0) << "a valid file answered psErrFile";
    EXPECT_GT(closes.load(), 0) << "the libraries were never closed meanwhile";
}
