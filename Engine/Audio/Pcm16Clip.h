#pragma once
// A decoded clip as its file holds it: 16-bit PCM at the file's own rate and channels. What
// every decoder (WAV, Ogg Vorbis) hands to the clip.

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
