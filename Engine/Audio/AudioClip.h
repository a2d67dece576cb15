#pragma once
// A decoded sound: interleaved stereo float samples at the mix rate, immutable once built
// so that the audio thread may read it while the main thread holds it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/Core/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    /// Builds a clip from interleaved stereo samples at kAudioSampleRate; `name` serves as
    /// its resource path until the resource store sets the real one. A trailing odd sample
    /// (half a frame) is dropped.
    AudioClip(std::string name, std::vector<float> interleavedStereo);

    /// Builds a clip from mono samples at kAudioSampleRate (each copied to both channels).
    static std::shared_ptr<AudioClip> FromMono(std::string name, std::span<const float> mono);

    /// Number of stereo frames.
    int64_t frames() const { return static_cast<int64_t>(samples_.size() / 2); }
    /// Duration in seconds.
    float length() const;
    /// Interleaved stereo samples, frames() * 2 of them.
    std::span<const float> samples() const { return samples_; }

private:
    std::vector<float> samples_;
};

/// Loads a WAV file (PCM, float or ADPCM, any rate and channel count) converted to the mix
/// format. The resource store calls this with a resolved file path. Returns null and
/// writes one log line naming the file when it is missing or not a readable WAV.
std::shared_ptr<AudioClip> LoadAudioClip(const std::string& filePath);

/// Same as LoadAudioClip for WAV bytes already in memory; `name` is used for the clip
/// and for the log line.
std::shared_ptr<AudioClip> LoadAudioClipFromMemory(const void* bytes, std::size_t size,
                                                   const std::string& name);

}  // namespace engine
