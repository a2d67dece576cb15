#pragma once
// Small clips and WAV files made on the spot for the audio tests.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioFormat.h"

namespace audiotest {

inline int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds * engine::kAudioSampleRate));
}

/// Every sample `value` on both channels.
inline std::shared_ptr<engine::AudioClip> ConstantClip(float value, double seconds,
                                                       std::string name = "constant") {
    return std::make_shared<engine::AudioClip>(std::move(name),
                                               std::vector<float>(Frames(seconds) * 2, value));
}

/// A sine of `amplitude` at `hertz` on both channels.
inline std::shared_ptr<engine::AudioClip> SineClip(float hertz, float amplitude, double seconds) {
    std::vector<float> mono(Frames(seconds));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mono[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz *
                                                          double(i) / engine::kAudioSampleRate));
    }
    return engine::AudioClip::FromMono("sine", mono);
}

/// Largest absolute sample in [from, to) frames of an interleaved stereo buffer.
inline float PeakIn(const std::vector<float>& buffer, int fromFrame, int toFrame) {
    float peak = 0.0f;
    for (int i = fromFrame * 2; i < toFrame * 2 && i < static_cast<int>(buffer.size()); ++i) {
        peak = std::max(peak, std::fabs(buffer[i]));
    }
    return peak;
}

/// WAV file bytes: 16-bit PCM (format 1) or 32-bit float (format 3), interleaved samples.
inline std::vector<uint8_t> WavBytes(int rate, int channels, const std::vector<float>& samples,
                                     bool asFloat) {
    const uint16_t bits = asFloat ? 32 : 16;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * (bits / 8));
    std::vector<uint8_t> out;
    auto put = [&out](const void* p, std::size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(b[i]);  // (insert trips a GCC 12 false warning)
    };
    auto u32 = [&put](uint32_t v) { put(&v, 4); };
    auto u16 = [&put](uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    u32(36 + dataBytes);
    put("WAVE", 4);
    put("fmt ", 4);
    u32(16);
    u16(asFloat ? 3 : 1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * bits / 8));
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    put("data", 4);
    u32(dataBytes);
    for (float s : samples) {
        if (asFloat) {
            put(&s, 4);
        } else {
            const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
            put(&v, 2);
        }
    }
    return out;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace audiotest
