// The backend for headless runs and machines without a sound device. It moves playback on
// on the main thread by as many frames as real time has passed, without making the sound
// nobody hears: positions and the end of one-shots behave exactly as with a device, and
// repeatably (tests that listen call AudioSystem::RenderMix).

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioFormat.h"
#include "Engine/Audio/VoiceMixer.h"

namespace engine {
namespace {

// A stall longer than this is not worth mixing through; the clock simply jumps by it.
constexpr double kMaxAdvanceSeconds = 10.0;

class SilentAudioBackend final : public AudioBackend {
public:
    explicit SilentAudioBackend(VoiceMixer& mixer) : mixer_(mixer) {}

    const char* Name() const override { return "silent"; }
    bool RunsOnDeviceThread() const override { return false; }

    void Advance(double seconds) override {
        if (!(seconds > 0.0)) return;  // also skips NaN
        // Whole frames only; the remainder carries over so 60 steps of 1/60 s are 48000.
        pendingFrames_ += std::min(seconds, kMaxAdvanceSeconds) * kAudioSampleRate;
        const auto frames = static_cast<int64_t>(std::floor(pendingFrames_ + 1e-6));
        pendingFrames_ -= static_cast<double>(frames);
        if (pendingFrames_ < 0.0) pendingFrames_ = 0.0;
        for (int64_t left = frames; left > 0;) {
            const int n = static_cast<int>(std::min<int64_t>(left, kChunkFrames));
            mixer_.Skip(n);
            left -= n;
        }
    }

private:
    static constexpr int kChunkFrames = 4096;

    VoiceMixer& mixer_;  // owned by the audio system, which destroys this backend first
    double pendingFrames_ = 0.0;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSilentAudioBackend(VoiceMixer& mixer) {
    return std::make_unique<SilentAudioBackend>(mixer);
}

}  // namespace engine
