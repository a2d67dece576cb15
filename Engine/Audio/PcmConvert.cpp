/*
 * Turns 16-bit samples into floats at the mix rate: input already at that rate is just scaled,
 * while for other rates each output frame maps back to a fractional input position and is
 * interpolated from the four frames around it.
 */
#include "Engine/Audio/PcmConvert.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioFormat.h"

namespace engine {

namespace {

// Catmull-Rom through four neighbouring samples, t in [0, 1) between p1 and p2.
float Cubic(float p0, float p1, float p2, float p3, float t) {
    // The curve gives p1 at t = 0 and p2 at t = 1, so neighbouring pieces meet at the samples.
    float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
    float b = p0 - 2.5f * p1 + 2.f * p2 - 0.5f * p3;
    float c = -0.5f * p0 + 0.5f * p2;
    return ((a * t + b) * t + c) * t + p1;
}

}  // namespace

std::vector<float> ConvertPcm16ToMixRate(const int16_t* samples, std::size_t frames, int channels,
                                         int rate) {
    if ((channels != 1 && channels != 2) || rate <= 0 || !samples || frames == 0) return {};
    constexpr float kScale = 1.f / 32768.f;
    auto at = [&](std::ptrdiff_t frame, int channel) {
        // Reads past either end repeat the edge frame, as k - 1 = -1 does for the first output.
        frame = std::clamp<std::ptrdiff_t>(frame, 0, static_cast<std::ptrdiff_t>(frames) - 1);
        return static_cast<float>(samples[static_cast<std::size_t>(frame) * channels + channel]) *
               kScale;
    };
    std::vector<float> out;
    if (rate == kAudioSampleRate) {
        out.resize(frames * channels);
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = samples[i] * kScale;
        return out;
    }
    const double step = static_cast<double>(rate) / kAudioSampleRate;
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frames) / step));
    out.resize(outFrames * channels);
    for (std::size_t i = 0; i < outFrames; ++i) {
        // Computed from i rather than summed, so rounding errors do not pile up. From 24000 to
        // 48000, step is 0.5 and i = 3 gives pos 1.5, k = 1, t = 0.5.
        double pos = static_cast<double>(i) * step;
        auto k = static_cast<std::ptrdiff_t>(pos);
        float t = static_cast<float>(pos - static_cast<double>(k));
        for (int c = 0; c < channels; ++c)
            out[channels * i + c] = Cubic(at(k - 1, c), at(k, c), at(k + 1, c), at(k + 2, c), t);
    }
    return out;
}

}  // namespace engine
