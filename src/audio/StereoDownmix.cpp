/*
 * Works out how much of each channel goes to the left and right outputs. StereoDownmixGains
 * accepts libsndfile's channel map only if it has one position per channel and every position is a
 * real one. Otherwise CommonOrder supplies the usual order for that many channels. GainsOf then
 * gives each position a left/right pair. Sides pass at full or half power, centres go to both
 * sides at half power, and ambisonic direction channels are silent. The result always has one pair
 * per map entry, which Read relies on.
 */
#include "audio/StereoDownmix.h"

#include <sndfile.h>

namespace {

// 1/√2: a channel split evenly keeps its power, since 0.707² + 0.707² = 1.
constexpr float kHalfPower = 0.70710678f;

std::pair<float, float> GainsOf(int APosition, int AChannels)
{
    switch (APosition) {
    case SF_CHANNEL_MAP_MONO:
        // A lone mono channel sounds as loud as stereo; one among others is a centre.
        return AChannels == 1 ? std::pair{1.0f, 1.0f} : std::pair{kHalfPower, kHalfPower};
    case SF_CHANNEL_MAP_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT:
    case SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER:
        return {1.0f, 0.0f};
    case SF_CHANNEL_MAP_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT:
    case SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER:
        return {0.0f, 1.0f};
    case SF_CHANNEL_MAP_CENTER:
    case SF_CHANNEL_MAP_FRONT_CENTER:
    case SF_CHANNEL_MAP_LFE:
    case SF_CHANNEL_MAP_AMBISONIC_B_W:
        return {kHalfPower, kHalfPower};
    case SF_CHANNEL_MAP_REAR_LEFT:
    case SF_CHANNEL_MAP_SIDE_LEFT:
    case SF_CHANNEL_MAP_TOP_FRONT_LEFT:
    case SF_CHANNEL_MAP_TOP_REAR_LEFT:
        // Surround and height channels stay on their own side, at half power.
        return {kHalfPower, 0.0f};
    case SF_CHANNEL_MAP_REAR_RIGHT:
    case SF_CHANNEL_MAP_SIDE_RIGHT:
    case SF_CHANNEL_MAP_TOP_FRONT_RIGHT:
    case SF_CHANNEL_MAP_TOP_REAR_RIGHT:
        return {0.0f, kHalfPower};
    case SF_CHANNEL_MAP_AMBISONIC_B_X:
    case SF_CHANNEL_MAP_AMBISONIC_B_Y:
    case SF_CHANNEL_MAP_AMBISONIC_B_Z:
        return {0.0f, 0.0f}; // directions of the W channel, no sound of their own
    default:
        // Rear and top centres, and channels without a known place: evenly on both sides.
        return {0.5f, 0.5f};
    }
}

// The orders for 1 to 7 channels fit exactly. 8 channels take the 7.1 list, and more take it
// padded with INVALID: 10 channels get 0.5/0.5 for the last two.
std::vector<int> CommonOrder(int AChannels)
{
    switch (AChannels) {
    case 1:
        return {SF_CHANNEL_MAP_MONO};
    case 2:
        return {SF_CHANNEL_MAP_LEFT, SF_CHANNEL_MAP_RIGHT};
    case 3:
        return {SF_CHANNEL_MAP_LEFT, SF_CHANNEL_MAP_RIGHT, SF_CHANNEL_MAP_CENTER};
    case 4:
        return {SF_CHANNEL_MAP_LEFT, SF_CHANNEL_MAP_RIGHT, SF_CHANNEL_MAP_REAR_LEFT, SF_CHANNEL_MAP_REAR_RIGHT};
    case 5:
        return {SF_CHANNEL_MAP_LEFT, SF_CHANNEL_MAP_RIGHT, SF_CHANNEL_MAP_CENTER, SF_CHANNEL_MAP_REAR_LEFT,
                SF_CHANNEL_MAP_REAR_RIGHT};
    case 6:
        return {SF_CHANNEL_MAP_LEFT, SF_CHANNEL_MAP_RIGHT, SF_CHANNEL_MAP_CENTER, SF_CHANNEL_MAP_LFE,
                SF_CHANNEL_MAP_REAR_LEFT, SF_CHANNEL_MAP_REAR_RIGHT};
    case 7:
        return {SF_CHANNEL_MAP_LEFT, SF_CHANNEL_MAP_RIGHT, SF_CHANNEL_MAP_CENTER, SF_CHANNEL_MAP_LFE,
                SF_CHANNEL_MAP_REAR_CENTER, SF_CHANNEL_MAP_SIDE_LEFT, SF_CHANNEL_MAP_SIDE_RIGHT};
    default: {
        std::vector<int> order{SF_CHANNEL_MAP_LEFT,      SF_CHANNEL_MAP_RIGHT,      SF_CHANNEL_MAP_CENTER,
                               SF_CHANNEL_MAP_LFE,       SF_CHANNEL_MAP_REAR_LEFT,  SF_CHANNEL_MAP_REAR_RIGHT,
                               SF_CHANNEL_MAP_SIDE_LEFT, SF_CHANNEL_MAP_SIDE_RIGHT};
        // A channel count of zero or below gives an empty order, and so no gains.
        order.resize(static_cast<std::size_t>(AChannels > 0 ? AChannels : 0), SF_CHANNEL_MAP_INVALID);
        return order;
    }
    }
}

} // namespace

std::vector<std::pair<float, float>> StereoDownmixGains(const std::vector<int>& AChannelMap, int AChannels)
{
    // An empty map with channels present fails here, so it takes the common order.
    bool usable = static_cast<int>(AChannelMap.size()) == AChannels;
    for (const int position : AChannelMap)
        usable = usable && position > SF_CHANNEL_MAP_INVALID && position < SF_CHANNEL_MAP_MAX;
    const std::vector<int> map = usable ? AChannelMap : CommonOrder(AChannels);
    std::vector<std::pair<float, float>> gains;
    gains.reserve(map.size());
    for (const int position : map)
        gains.push_back(GainsOf(position, AChannels));
    return gains;
}
