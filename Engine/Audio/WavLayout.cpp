/*
 * Finds the samples of a 16-bit PCM WAV file by walking its RIFF chunks, and reads them in a
 * separate, later call. The first function checks the format chunk and reports where the data
 * starts and how many frames are present; the second reopens the file and reads that range without
 * looking at the header again. No file stays open in between, so one that has shrunk since shows
 * up as a short read.
 */
#include "Engine/Audio/WavLayout.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Engine/Core/StdioFile.h"

namespace engine {
namespace {

using File = StdioFile;

uint32_t U32(const unsigned char* p) {
    // The top byte is widened before its shift, as a value of 128 or more moved up 24 bits does
    // not fit an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<WavLayout> ReadPcm16WavLayout(const std::string& file) {
    // Samples are kept as the file stores them: only a little-endian machine can.
    if constexpr (std::endian::native != std::endian::little) return std::nullopt;
    File f(std::fopen(file.c_str(), "rb"));
    if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) return std::nullopt;
    const long fileSize = std::ftell(f.get());
    std::rewind(f.get());
    unsigned char riff[12];
    if (std::fread(riff, 1, 12, f.get()) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavLayout layout;
    bool haveFormat = false;
    long at = 12;
    unsigned char chunk[8];
    while (std::fseek(f.get(), at, SEEK_SET) == 0 && std::fread(chunk, 1, 8, f.get()) == 8) {
        const uint32_t size = U32(chunk + 4);
        const long body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // 26 bytes reach just past the first two bytes of the extensible sub-format at offset
            // 24, which hold the format code. A plain chunk of 16 bytes fills only the front.
            unsigned char fmt[26] = {};
            if (size < 16 || std::fread(fmt, 1, std::min<uint32_t>(size, 26), f.get()) < 16)
                return std::nullopt;
            uint16_t format = U16(fmt);
            if (format == kFormatExtensible && size >= 26) format = U16(fmt + 24);  // sub-format
            layout.channels = U16(fmt + 2);
            layout.rate = static_cast<int>(U32(fmt + 4));
            const uint16_t blockAlign = U16(fmt + 12), bits = U16(fmt + 14);
            // Block align must be 2 for mono and 4 for stereo, the same divisor that turns bytes
            // into frames below.
            if (format != kFormatPcm || bits != 16 ||
                (layout.channels != 1 && layout.channels != 2) ||
                blockAlign != 2 * layout.channels || layout.rate <= 0)
                return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Without a format chunk first, the channel count is still 0 and the frame count would
            // divide by zero.
            if (!haveFormat) return std::nullopt;
            layout.dataOffset = body;
            // A file cut short holds fewer frames than its header says.
            const int64_t bytes = std::min<int64_t>(size, fileSize - body);
            // A stereo header claiming 4000 bytes with 1002 left in the file gives 1002 / 4 = 250
            // whole frames. If ftell failed, the negative difference becomes 0 frames.
            layout.frames = std::max<int64_t>(bytes, 0) / (2 * layout.channels);
            return layout;
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
        at = body + static_cast<long>(size) + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

bool ReadPcm16WavSamples(const std::string& file, const WavLayout& layout, Pcm16Clip& out) {
    File f(std::fopen(file.c_str(), "rb"));
    if (!f || std::fseek(f.get(), static_cast<long>(layout.dataOffset), SEEK_SET) != 0)
        return false;
    out.rate = layout.rate;
    out.channels = layout.channels;
    out.samples.resize(static_cast<std::size_t>(layout.frames * layout.channels));
    const std::size_t read =
        std::fread(out.samples.data(), sizeof(int16_t), out.samples.size(), f.get());
    // On a short read `out` is already sized and has its rate and channels, so callers must go by
    // the result, not by whether the clip is empty.
    return read == out.samples.size();
}

}  // namespace engine
