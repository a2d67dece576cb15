#pragma once
// Ogg Vorbis bytes to 16-bit PCM. The browser build ships its sounds and music as Vorbis
// (a tenth of the WAV's size). Sounds are decoded whole when the clip loads; music a piece
// at a time (VorbisStream), as the whole of a track would hold up the frame that starts it.
// Either way the mixer and everything after it see the same samples as on the desktop.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "Engine/Audio/Pcm16Clip.h"

struct stb_vorbis;

namespace engine {

/// Decodes a whole Ogg Vorbis stream. False with a one-line `error` (no file name: the
/// caller adds it) when the bytes are not Vorbis, are damaged before any sound, have more
/// than two channels, or hold no sound at all. Safe on any thread.
bool DecodeVorbis(std::span<const uint8_t> bytes, Pcm16Clip& out, std::string& error);

/// A Vorbis stream decoded a piece at a time, in order.
class VorbisStream {
public:
    /// Opens `bytes`, which the stream keeps. Null with a one-line `error` as DecodeVorbis
    /// gives, or when the stream does not say how long it is.
    static std::unique_ptr<VorbisStream> Open(std::string bytes, std::string& error);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    /// Frames the stream says it holds.
    std::size_t frames() const { return frames_; }
    /// Decodes up to `maxFrames` more frames into `out` (room for maxFrames x channels
    /// samples): how many it decoded, 0 once the stream has ended or is damaged.
    std::size_t Decode(int16_t* out, std::size_t maxFrames);

private:
    VorbisStream() = default;
    std::string bytes_;
    stb_vorbis* decoder_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    std::size_t frames_ = 0;
};

}  // namespace engine
