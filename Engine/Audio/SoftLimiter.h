#pragma once
// The last stage of the mix: keeps the summed signal inside [-1, 1] without wrapping or
// hard clipping. A peak follower (instant attack, slow release, both channels linked)
// sets one gain per frame; levels below the knee pass untouched, levels above it are
// bent smoothly towards full scale, which they never reach.

namespace engine {

class SoftLimiter {
public:
    /// Level below which the limiter leaves the signal unchanged.
    static constexpr float kKneeStart = 0.8f;

    /// Limits `frames` interleaved stereo frames in place. Not finite samples become 0.
    void Process(float* interleavedStereo, int frames);

    /// Output level for a peak level: identity up to the knee, then a curve that has the
    /// same slope at the knee and stays below 1.
    static float Curve(float peak);

    /// Forgets the held peak (the next loud frame starts from unity gain).
    void Reset() { envelope_ = 0.0f; }

private:
    float envelope_ = 0.0f;
};

}  // namespace engine
