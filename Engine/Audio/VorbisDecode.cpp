/*
 * Turns Ogg Vorbis bytes into interleaved 16-bit samples through stb_vorbis, either whole or a
 * piece at a time. Both ways open the decoder through the same check of channels and rate and pull
 * samples through the same loop, so they turn down the same streams with the same messages. The
 * whole-clip path closes its decoder before it returns; the stream object holds its decoder, and
 * the bytes that decoder reads, until it is destroyed.
 */
#include "Engine/Audio/VorbisDecode.h"

#include <algorithm>
#include <climits>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace engine {
namespace {

// Longer than any clip the game has; a damaged length field cannot ask for more.
constexpr std::size_t kMaxFrames = std::size_t(20) * 60 * 192000;
constexpr int kChunkFrames = 4096;

// Closes the decoder on every way out of the scope, including an exception thrown while the sample
// buffer grows.
struct Closer {
    stb_vorbis* v;
    ~Closer() { stb_vorbis_close(v); }
};

// A decoder for a playable stream (mono or stereo at a sane rate), or null with `error`.
stb_vorbis* OpenPlayable(std::span<const uint8_t> bytes, std::string& error) {
    // The decoder takes its length as an int, so a longer span would not survive the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "no Ogg Vorbis data";
        return nullptr;
    }
    int openError = 0;
    stb_vorbis* v =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &openError, nullptr);
    if (v == nullptr) {
        error =
            "not a readable Ogg Vorbis stream (decoder error " + std::to_string(openError) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.channels > 2) {
        error = std::to_string(info.channels) + " channels (only mono and stereo are played)";
    } else if (info.sample_rate < 1000 || info.sample_rate > 192000) {
        error = "sample rate " + std::to_string(info.sample_rate) + " is out of range";
    } else {
        return v;
    }
    // Reached only after a check above has set `error`; the caller gets null and could not close
    // the decoder itself.
    stb_vorbis_close(v);
    return nullptr;
}

// The library is given its room in samples but answers in frames, hence `want * channels` going in
// and `got` added as it is. For 5000 stereo frames it is asked for 8192 samples, then 1808.
std::size_t DecodeInto(stb_vorbis* v, int channels, int16_t* out, std::size_t maxFrames) {
    std::size_t frames = 0;
    while (frames < maxFrames) {
        const int want = static_cast<int>(std::min<std::size_t>(kChunkFrames, maxFrames - frames));
        const int got = stb_vorbis_get_samples_short_interleaved(
            v, channels, out + frames * channels, want * channels);
        if (got <= 0) break;
        frames += static_cast<std::size_t>(got);
    }
    return frames;
}

}  // namespace

bool DecodeVorbis(std::span<const uint8_t> bytes, Pcm16Clip& out, std::string& error) {
    out = {};
    stb_vorbis* v = OpenPlayable(bytes, error);
    if (v == nullptr) return false;
    Closer closer{v};
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    out.rate = static_cast<int>(info.sample_rate);
    out.channels = info.channels;
    // The stream's own length sizes the buffer once; a wrong one only costs regrowing.
    const std::size_t expected =
        std::min<std::size_t>(stb_vorbis_stream_length_in_samples(v), kMaxFrames);
    out.samples.reserve(expected * info.channels);
    std::size_t frames = 0;
    while (frames < kMaxFrames) {
        // Makes room for a full chunk before each decode, and the resize after the loop trims the
        // surplus. A stereo stream of 5000 frames grows to 8192, 16384 and 18192 samples, gets
        // nothing on the third pass and ends at 10000.
        out.samples.resize((frames + kChunkFrames) * info.channels);
        const std::size_t got =
            DecodeInto(v, info.channels, out.samples.data() + frames * info.channels, kChunkFrames);
        if (got == 0) break;
        frames += got;
    }
    out.samples.resize(frames * info.channels);
    if (frames == 0) {
        error = "the Ogg Vorbis stream holds no sound";
        // Rate and channels were already filled in; a failed decode hands back an empty clip.
        out = {};
        return false;
    }
    return true;
}

std::unique_ptr<VorbisStream> VorbisStream::Open(std::string bytes, std::string& error) {
    std::unique_ptr<VorbisStream> stream(new VorbisStream());
    // The bytes must be in their final place before the decoder opens, because it reads from this
    // memory for as long as it lives and makes no copy.
    stream->bytes_ = std::move(bytes);
    const std::string& kept = stream->bytes_;
    stream->decoder_ =
        OpenPlayable({reinterpret_cast<const uint8_t*>(kept.data()), kept.size()}, error);
    if (stream->decoder_ == nullptr) return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(stream->decoder_);
    stream->rate_ = static_cast<int>(info.sample_rate);
    stream->channels_ = info.channels;
    stream->frames_ =
        std::min<std::size_t>(stb_vorbis_stream_length_in_samples(stream->decoder_), kMaxFrames);
    if (stream->frames_ == 0) {
        error = "the Ogg Vorbis stream does not say how long it is";
        // Dropping the half-built stream runs its destructor, which closes the decoder.
        return nullptr;
    }
    return stream;  // (finding the length went back to where decoding starts)
}

VorbisStream::~VorbisStream() {
    // Null when Open gave up because the bytes were refused.
    if (decoder_ != nullptr) stb_vorbis_close(decoder_);
}

std::size_t VorbisStream::Decode(int16_t* out, std::size_t maxFrames) {
    return DecodeInto(decoder_, channels_, out, maxFrames);
}

}  // namespace engine
