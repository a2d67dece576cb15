#pragma once
// A sound, immutable once built so that the audio thread may read it while the main thread
// holds it. Clips from files keep the file's 16-bit samples at its own rate (mono stays
// mono: the game's clips all are); the mixer reads them at the mix rate through Read(),
// changing the rate with four-point cubic interpolation as it goes. Clips made in code hold
// float samples at the mix rate. Either way frames() and Sample() count mix-rate frames.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/Audio/Pcm16Clip.h"
#include "Engine/Audio/WavLayout.h"
#include "Engine/Core/Asset.h"

namespace engine {

class VorbisStream;

class AudioClip : public Asset {
public:
    ~AudioClip() override;
    /// Builds a clip from interleaved stereo samples at kAudioSampleRate; `name` serves as
    /// its resource path until the resource store sets the real one. A trailing odd sample
    /// (half a frame) is dropped.
    AudioClip(std::string name, std::vector<float> interleavedStereo);

    /// Builds a clip from mono samples at kAudioSampleRate (heard on both channels).
    static std::shared_ptr<AudioClip> FromMono(std::string name, std::span<const float> mono);
    static std::shared_ptr<AudioClip> FromMono(std::string name, std::vector<float> mono);
    /// Keeps decoded 16-bit samples as they are (what every decoder hands over). Null for
    /// channel counts other than 1 and 2 or a rate of 0 or less.
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, Pcm16Clip pcm);

    /// Number of frames at the mix rate (one sample per channel each).
    int64_t frames() const { return frames_; }
    /// 1 (mono) or 2 (interleaved left, right).
    int channels() const { return channels_; }
    /// Duration in seconds.
    float length() const;
    /// Clips of more than kLongClipBytes (music) read from a WAV file are not kept by the
    /// resource cache: one plays at a time, a track the game moved on from would stay in
    /// memory, and reading it again is cheap. Clips decoded whole when they load are kept.
    static constexpr std::size_t kLongClipBytes = 1 << 20;
    bool KeptByCache() const override { return !readsFile_ || fullBytes() <= kLongClipBytes; }
    /// Bytes of samples held now (none for a clip from a file that has not played yet).
    std::size_t bytes() const {
        return pcm_.size() * sizeof(int16_t) + floats_.size() * sizeof(float);
    }
    /// Clips read from a 16-bit WAV file know their length from its header and read their
    /// samples when they first play: most sound effects are not heard in a given session,
    /// and the boot does not wait for them. Makes the samples ready; main thread only,
    /// before a voice plays the clip (AudioSystem::Play calls it). False, with one log line
    /// the first time, when the file cannot be read any more: the clip stays silent.
    bool Prepare() const;

    /// Long Ogg Vorbis clips (the browser's music) are decoded a piece at a time: Prepare
    /// decodes the first seconds and DecodeOn the rest over the following frames, always
    /// ahead of where any voice can be. AudioSystem does both on the main thread.
    bool DecodesInPieces() const { return pieced_; }
    /// Seconds decoded ahead of the latest place a voice can have reached.
    static constexpr double kDecodeLeadSeconds = 2.0;
    /// Seconds of sound decoded by each DecodeOn beyond what the lead needs.
    static constexpr double kDecodePieceSeconds = 1.0;
    /// A voice starts `seconds` into the clip: decodes up to there (and the lead) now.
    void DecodeFrom(double seconds) const;
    /// `seconds` of play went by: decodes on. True once the whole clip is decoded.
    bool DecodeOn(double seconds) const;

    /// One channel (0 left, 1 right) of one mix-rate frame; a mono clip gives the same on
    /// both. Main thread only (it finishes a clip decoded in pieces).
    float Sample(int64_t frame, int channel) const;
    /// Writes `count` interleaved stereo frames from mix-rate frame `first` on to `out`
    /// (the caller keeps first + count <= frames()). Allocates nothing: the audio thread
    /// calls it.
    void Read(int64_t first, int count, float* out) const;

private:
    AudioClip(std::string name, std::vector<float> samples, int channels);
    AudioClip(std::string name, Pcm16Clip pcm);
    AudioClip(std::string name, std::string file, const WavLayout& layout);
    AudioClip(std::string name, std::unique_ptr<VorbisStream> stream);
    friend std::shared_ptr<AudioClip> LoadAudioClip(const std::string& filePath);
    friend std::shared_ptr<AudioClip> MakeOggClip(std::string bytes, const std::string& what,
                                                  const std::string& name);
    void DecodeUpTo(int64_t sourceFrames) const;
    void ReadReady(int64_t first, int count, float* out) const;
    void SetFormat(int rate, int64_t sourceFrames);
    float PcmAt(int64_t frame, int channel) const;
    std::size_t fullBytes() const {
        return static_cast<std::size_t>(sourceFrames_ * channels_) *
               (floats_.empty() ? sizeof(int16_t) : sizeof(float));
    }

    std::vector<float> floats_;         // at the mix rate, or empty
    mutable std::vector<int16_t> pcm_;  // at rate_, or empty (not read yet)
    // A clip whose samples wait in its file: read by Prepare on the main thread before any
    // voice plays it, so the audio thread only ever sees them complete.
    mutable std::string unreadFile_;
    int64_t unreadOffset_ = 0;  // where in the file they start
    bool readsFile_ = false;    // made that way (stays true once read)
    mutable bool unreadable_ = false;
    // A clip decoded in pieces: its stream until the end is decoded, the source frames
    // decoded so far (published to the audio thread) and the latest place any voice may
    // have reached, in seconds.
    bool pieced_ = false;
    mutable std::unique_ptr<VorbisStream> stream_;
    mutable std::atomic<int64_t> decoded_{0};
    mutable double reachedSeconds_ = 0;
    int channels_ = 2;
    int rate_ = 0;
    double step_ = 1.0;  // source frames per mix-rate frame
    int64_t sourceFrames_ = 0;
    int64_t frames_ = 0;
};

/// Loads a WAV file (PCM, float or ADPCM, any rate and channel count) or an Ogg Vorbis file
/// (".ogg", mono or stereo: the browser build's packed sounds, decoded whole). The resource
/// store calls this with a resolved file path. Returns null and writes one log line naming
/// the file when it is missing or not readable.
std::shared_ptr<AudioClip> LoadAudioClip(const std::string& filePath);

/// Same as LoadAudioClip for WAV or Ogg Vorbis bytes already in memory (told apart by their
/// first bytes); `name` is used for the clip and for the log line.
std::shared_ptr<AudioClip> LoadAudioClipFromMemory(const void* bytes, std::size_t size,
                                                   const std::string& name);

}  // namespace engine
