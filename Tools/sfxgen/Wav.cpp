/*
 * Builds a mono WAV image in memory and writes it in one call, and reads a WAV back by loading the
 * whole file and walking its chunks. Numbers are split and joined byte by byte, lowest byte first,
 * so the host's byte order does not matter. The Put helpers only append, which makes the order of
 * calls in WriteWav the file layout. The Get helpers do not check bounds, so ReadWav compares
 * sizes with the file length before it calls them.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace sfxgen {
namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Copies exactly four characters and no terminator, so the tag must have at least four.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

uint32_t GetU32(const std::vector<uint8_t>& in, size_t at) {
    return static_cast<uint32_t>(in[at]) | static_cast<uint32_t>(in[at + 1]) << 8 |
           static_cast<uint32_t>(in[at + 2]) << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}

uint16_t GetU16(const std::vector<uint8_t>& in, size_t at) {
    return static_cast<uint16_t>(in[at] | in[at + 1] << 8);
}

}  // namespace

bool WriteWav(const std::string& path, const Signal& signal, std::string& error) {
    const uint32_t dataBytes = static_cast<uint32_t>(signal.Size() * 2);
    const uint32_t rate = static_cast<uint32_t>(signal.sampleRate);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: the 44-byte header less 8 gives 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, rate);
    PutU32(out, rate * 2);  // bytes per second
    PutU16(out, 2);         // bytes per frame
    PutU16(out, 16);        // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float v : signal.samples) {
        // Clipping comes before the cast because a larger value would not fit 16 bits. 1.0 becomes
        // 32767 and -1.0 becomes -32767, so -32768 is not written.
        const double clipped = std::clamp(static_cast<double>(v), -1.0, 1.0);
        const auto s = static_cast<int16_t>(std::lround(clipped * 32767.0));
        PutU16(out, static_cast<uint16_t>(s));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open for writing";
        return false;
    }
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) {
        error = "write failed";
        return false;
    }
    return true;
}

bool ReadWav(const std::string& path, WavInfo& info, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open";
        return false;
    }
    const std::vector<uint8_t> in((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    if (in.size() < 12 || std::memcmp(in.data(), "RIFF", 4) != 0 ||
        std::memcmp(in.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    // A chunk header takes 8 bytes; a shorter tail ends the walk.
    while (at + 8 <= in.size()) {
        const uint32_t size = GetU32(in, at + 4);
        const size_t body = at + 8;
        if (body + size > in.size()) {
            error = "chunk runs past the end of the file";
            return false;
        }
        // The 16 bytes cover the last read, at body + 14. A shorter format chunk is skipped like
        // an unknown one.
        if (std::memcmp(in.data() + at, "fmt ", 4) == 0 && size >= 16) {
            info.format = GetU16(in, body);
            info.channels = GetU16(in, body + 2);
            info.sampleRate = static_cast<int>(GetU32(in, body + 4));
            info.bitsPerSample = GetU16(in, body + 14);
            haveFormat = true;
        } else if (std::memcmp(in.data() + at, "data", 4) == 0) {
            if (!haveFormat || info.format != 1 || info.bitsPerSample != 16 || info.channels < 1) {
                error = "data before a 16-bit PCM format chunk";
                return false;
            }
            const size_t frame = 2u * static_cast<size_t>(info.channels);
            info.mono.sampleRate = info.sampleRate;
            info.mono.samples.clear();
            // Steps by whole frames and takes the first channel of each. With stereo, a frame is 4
            // bytes, so 10 bytes of data give two samples and the last 2 bytes are dropped.
            for (size_t i = body; i + frame <= body + size; i += frame) {
                // The cast restores the sign: 65535 becomes -1. Dividing by 32768 keeps -32768 at
                // exactly -1, and a written 32767 reads back as about 0.99997.
                info.mono.samples.push_back(static_cast<int16_t>(GetU16(in, i)) / 32768.0f);
            }
            return true;
        }
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    error = "no data chunk";
    return false;
}

}  // namespace sfxgen
