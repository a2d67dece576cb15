#pragma once
// What a sound decoder hands over: 16-bit samples at the file's own rate and channels.
// Clips keep them like this (a quarter to a half of float samples at the mix rate) and the
// mixer changes the rate as it plays.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Pcm16Clip {
    int rate = 0;                  // frames per second
    int channels = 0;              // 1 or 2
    std::vector<int16_t> samples;  // interleaved, frames() * channels of them
    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

}  // namespace engine
