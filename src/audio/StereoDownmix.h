#pragma once

#include <utility>
#include <vector>

// How much of each channel of a file goes to the left and to the right output, by the usual
// downmix coefficients: front sides as they are, centre, surround and LFE channels at half power.
// AChannelMap holds libsndfile's channel positions; when it is empty or does not fit AChannels,
// the common order for that many channels is taken (mono, stereo, 3.0, quad, 5.0, 5.1, 6.1, 7.1).
std::vector<std::pair<float, float>> StereoDownmixGains(const std::vector<int>& AChannelMap, int AChannels);
