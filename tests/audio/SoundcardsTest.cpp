/*
 * Tests TSoundcards' list of output devices. SoundcardsList feeds the engine made-up devices
 * through SetDeviceListSource. It then checks that only enabled devices are listed, under their
 * 1-based positions, and that StandardDevice is the first enabled device marked default, or 0 when
 * there is none. Further tests cover reloading, the real OpenAL list under the null output, and a
 * recording list. Each test gives the engine back its own list by setting an empty source.
 */
#include "AudioTestSupport.h"
#include "audio/AudioEngine.h"
#include "AudioEngineTesting.h"
#include "audio/LxSoundcards.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint32_t kOn = AudioEngine::kDeviceEnabled;
constexpr std::uint32_t kDef = AudioEngine::kDeviceDefault;

struct TListCase {
    const char* name;
    std::vector<std::uint32_t> flags;      // of devices 1, 2, ...
    std::vector<std::uint32_t> listed;     // device numbers expected in the list
    // Expected StandardDevice; 0 means no device qualified.
    std::uint32_t standard;
};

class SoundcardsList : public testing::TestWithParam<TListCase> {
protected:
    // Runs even when an assertion ends the test early, so later tests see the real device list.
    ~SoundcardsList() override { AudioEngineTesting::SetDeviceListSource({}); }
};

} // namespace

TEST_P(SoundcardsList, ListsEnabledDevicesAndMarksTheFirstDefault)
{
    const TListCase& c = GetParam();
    AudioEngineTesting::SetDeviceListSource([&c] {
        std::vector<TDeviceInfo> list;
        for (std::size_t i = 0; i < c.flags.size(); ++i)
            list.push_back(TDeviceInfo{QStringLiteral("Gerät %1").arg(i + 1), QStringLiteral("drv%1").arg(i + 1), c.flags[i]});
        return list;
    });
    TSoundcards cards(0, false);
    cards.LoadSoundcards(false);
    ASSERT_EQ(cards.Count(), static_cast<int>(c.listed.size()));
    for (int i = 0; i < cards.Count(); ++i) {
        EXPECT_EQ(cards.GetDevice(i).Device, c.listed[static_cast<std::size_t>(i)]);
        EXPECT_EQ(cards.GetDevice(i).DeviceInfo.name, QStringLiteral("Gerät %1").arg(c.listed[static_cast<std::size_t>(i)]));
    }
    EXPECT_EQ(cards.StandardDevice(), c.standard);
}

// In DisabledDefault, device 2 is default but not enabled: it is left out, giving {1, 3} and
// standard 0; in DisabledDefaultBeforeEnabledDefault, the enabled device 2 wins.
INSTANTIATE_TEST_SUITE_P(
    Lists, SoundcardsList,
    testing::Values(TListCase{"Empty", {}, {}, 0},
                    TListCase{"NoDefault", {kOn, kOn}, {1, 2}, 0},
                    TListCase{"DisabledDefault", {kOn, kDef, kOn}, {1, 3}, 0},
                    TListCase{"TwoDefaultsFirstWins", {kOn, kOn | kDef, kOn | kDef}, {1, 2, 3}, 2},
                    TListCase{"DisabledDefaultBeforeEnabledDefault", {kDef, kOn | kDef}, {2}, 2},
                    TListCase{"OnlyDisabled", {0, 0}, {}, 0}),
    [](const testing::TestParamInfo<TListCase>& AInfo) { return std::string(AInfo.param.name); });

TEST(Soundcards, ReloadingReplacesTheList)
{
    std::vector<std::uint32_t> flags{kOn | kDef, kOn};
    // flags is captured by reference, so the assignment below changes what the second load sees.
    AudioEngineTesting::SetDeviceListSource([&flags] {
        std::vector<TDeviceInfo> list;
        for (const std::uint32_t f : flags)
            list.push_back(TDeviceInfo{QStringLiteral("x"), QString(), f});
        return list;
    });
    TSoundcards cards(0, false);
    cards.LoadSoundcards(false);
    EXPECT_EQ(cards.Count(), 2);
    EXPECT_EQ(cards.StandardDevice(), 1u);
    flags = {kOn};
    cards.LoadSoundcards(false);
    EXPECT_EQ(cards.Count(), 1);
    // The one remaining device has no default flag, so the reload must not keep the earlier
    // standard 1.
    EXPECT_EQ(cards.StandardDevice(), 0u);
    AudioEngineTesting::SetDeviceListSource({});
}

TEST(Soundcards, OpenAlListStartsWithTheDefaultOutput)
{
    // The tests run with OpenAL's null output: "Default" follows it and is the standard device.
    TSoundcards cards(0, false);
    cards.LoadSoundcards(false);
    ASSERT_GE(cards.Count(), 2);
    EXPECT_EQ(cards.GetDevice(0).Device, 1u);
    EXPECT_EQ(cards.GetDevice(0).DeviceInfo.name, QStringLiteral("Default"));
    EXPECT_EQ(cards.StandardDevice(), 1u);
    for (int i = 0; i < cards.Count(); ++i) {
        EXPECT_NE(cards.GetDevice(i).Device, AudioEngine::kNoSoundDevice);
        EXPECT_TRUE(cards.GetDevice(i).DeviceInfo.flags & AudioEngine::kDeviceEnabled);
    }
    TDeviceInfo info;
    EXPECT_FALSE(AudioEngine::DeviceDescription(0, info));
    // Devices are numbered 1 to Count, so both 0 and Count + 1 lie outside the list.
    EXPECT_FALSE(AudioEngine::DeviceDescription(static_cast<std::uint32_t>(cards.Count()) + 1, info));
}

TEST(Soundcards, RecordingListStaysEmpty)
{
    // True asks for the recording list, which is expected to stay empty here.
    TSoundcards cards(0, true);
    cards.LoadSoundcards(false);
    EXPECT_EQ(cards.Count(), 0);
    EXPECT_EQ(cards.StandardDevice(), 0u);
}
