#include "Engine/Audio/VorbisDecode.h"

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

struct Closer {
    stb_vorbis* v;
    ~Closer() { stb_vorbis_close(v); }
};

}  // namespace

bool DecodeVorbis(std::span<const uint8_t> bytes, Pcm16Clip& out, std::string& error) {
    out = {};
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "no Ogg Vorbis data";
        return false;
    }
    int openError = 0;
    stb_vorbis* v =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &openError, nullptr);
    if (v == nullptr) {
        error =
            "not a readable Ogg Vorbis stream (decoder error " + std::to_string(openError) + ")";
        return false;
    }
    Closer closer{v};
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.channels > 2) {
        error = std::to_string(info.channels) + " channels (only mono and stereo are played)";
        return false;
    }
    if (info.sample_rate < 1000 || info.sample_rate > 192000) {
        error = "sample rate " + std::to_string(info.sample_rate) + " is out of range";
        return false;
    }
    out.rate = static_cast<int>(info.sample_rate);
    out.channels = info.channels;
    // The stream's own length sizes the buffer once; a wrong one only costs regrowing.
    const std::size_t expected =
        std::min<std::size_t>(stb_vorbis_stream_length_in_samples(v), kMaxFrames);
    out.samples.reserve(expected * info.channels);
    std::size_t frames = 0;
    while (frames < kMaxFrames) {
        out.samples.resize((frames + kChunkFrames) * info.channels);
        const int got = stb_vorbis_get_samples_short_interleaved(
            v, info.channels, out.samples.data() + frames * info.channels,
            kChunkFrames * info.channels);
        if (got <= 0) break;
        frames += static_cast<std::size_t>(got);
    }
    out.samples.resize(frames * info.channels);
    if (frames == 0) {
        error = "the Ogg Vorbis stream holds no sound";
        out = {};
        return false;
    }
    return true;
}

}  // namespace engine
