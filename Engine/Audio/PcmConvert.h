#pragma once
// Converts 16-bit PCM (mono or stereo, any rate) to float at the mix rate, keeping its
// channels. Rates are changed with four-point cubic interpolation: close to SDL's own
// converter in sound for the game's clips, and many times faster, which is most of what
// the boot waits for.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// `samples` interleaved 16-bit frames with `channels` (1 or 2) at `rate` frames per second
/// to float at kAudioSampleRate with the same channels. Empty for other channel counts or a
/// rate of 0.
std::vector<float> ConvertPcm16ToMixRate(const int16_t* samples, std::size_t frames, int channels,
                                         int rate);

}  // namespace engine
