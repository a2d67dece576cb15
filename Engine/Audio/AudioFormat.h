#pragma once
// The one sample format the whole audio module works in: clips are converted to it when
// they load, voices are mixed in it and the output device is opened in it.

#include <cstdint>

namespace engine {

/// Frames per second of every clip and of the mix.
inline constexpr int kAudioSampleRate = 48000;
/// Interleaved channels of every clip and of the mix (left, right).
inline constexpr int kAudioChannels = 2;
/// Most groups one mixer may hold; the audio thread keeps a fixed table of their gains.
inline constexpr int kMaxMixerGroups = 64;
/// Most voices sounding (or stopping) at once; further starts are dropped.
inline constexpr int kMaxAudioVoices = 128;

/// Seconds for a number of frames at the mix rate.
inline double FramesToSeconds(int64_t frames) {
    return static_cast<double>(frames) / kAudioSampleRate;
}

}  // namespace engine
