#pragma once
// A decoded sound: float samples at the mix rate, mono or interleaved stereo (a mono clip
// sounds the same on both channels and takes half the memory: the game's clips are all
// mono), immutable once built so that the audio thread may read it while the main thread
// holds it.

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

    /// Builds a clip from mono samples at kAudioSampleRate (heard on both channels).
    static std::shared_ptr<AudioClip> FromMono(std::string name, std::span<const float> mono);
    static std::shared_ptr<AudioClip> FromMono(std::string name, std::vector<float> mono);

    /// Number of frames (one sample per channel each).
    int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    /// 1 (mono) or 2 (interleaved left, right).
    int channels() const { return channels_; }
    /// Duration in seconds.
    float length() const;
    /// The samples as stored, frames() * channels() of them.
    std::span<const float> data() const { return samples_; }
    /// One channel (0 left, 1 right) of one frame; a mono clip gives the same on both.
    float Sample(int64_t frame, int channel) const {
        return samples_[static_cast<std::size_t>(frame * channels_ +
                                                 (channels_ == 2 ? channel : 0))];
    }

private:
    AudioClip(std::string name, std::vector<float> samples, int channels);
    std::vector<float> samples_;
    int channels_ = 2;
};

/// Loads a WAV file (PCM, float or ADPCM, any rate and channel count) or an Ogg Vorbis file
/// (".ogg", mono or stereo: the browser build's packed sounds) converted to the mix format.
/// The resource store calls this with a resolved file path. Returns null and writes one log
/// line naming the file when it is missing or not readable.
std::shared_ptr<AudioClip> LoadAudioClip(const std::string& filePath);

/// Same as LoadAudioClip for WAV or Ogg Vorbis bytes already in memory (told apart by their
/// first bytes); `name` is used for the clip and for the log line.
std::shared_ptr<AudioClip> LoadAudioClipFromMemory(const void* bytes, std::size_t size,
                                                   const std::string& name);

}  // namespace engine
