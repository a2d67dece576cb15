#include "Engine/Audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioFormat.h"

namespace engine {
namespace {

// Release of the peak follower: about 80 ms to fall by 1/e, slow enough that the gain
// does not follow the waveform itself (which would distort) yet recovers quickly.
const float kReleaseCoefficient = std::exp(-1.0f / (0.080f * kAudioSampleRate));

float Finite(float x) {
    return std::isfinite(x) ? x : 0.0f;
}

}  // namespace

float SoftLimiter::Curve(float peak) {
    if (peak <= kKneeStart) return peak;
    const float room = 1.0f - kKneeStart;
    return kKneeStart + room * std::tanh((peak - kKneeStart) / room);
}

void SoftLimiter::Process(float* samples, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = samples[2 * i];
        float& right = samples[2 * i + 1];
        left = Finite(left);
        right = Finite(right);
        const float peak = std::max(std::fabs(left), std::fabs(right));
        envelope_ = peak >= envelope_ ? peak : peak + (envelope_ - peak) * kReleaseCoefficient;
        if (envelope_ > kKneeStart) {
            // |sample| <= envelope, so scaling by Curve(env)/env keeps it below Curve(env) < 1.
            const float gain = Curve(envelope_) / envelope_;
            left *= gain;
            right *= gain;
        }
        left = std::clamp(left, -1.0f, 1.0f);
        right = std::clamp(right, -1.0f, 1.0f);
    }
}

}  // namespace engine
