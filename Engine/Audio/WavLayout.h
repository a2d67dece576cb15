#pragma once
// Where the samples of a plain 16-bit PCM WAV file lie, read from its header alone: enough
// to know a clip's length and to read its samples later, when it first plays.

#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Audio/Pcm16Clip.h"

namespace engine {

struct WavLayout {
    int rate = 0;
    int channels = 0;        // 1 or 2
    int64_t dataOffset = 0;  // bytes from the start of the file
    int64_t frames = 0;      // as many as the file really holds
};

/// The layout of a 16-bit PCM WAV file (mono or stereo, little-endian as the format is).
/// Nullopt for anything else (other sample formats, damaged headers, unreadable files):
/// the general decoder takes those.
std::optional<WavLayout> ReadPcm16WavLayout(const std::string& file);

/// Reads the samples `layout` points at. False when the file no longer holds them.
bool ReadPcm16WavSamples(const std::string& file, const WavLayout& layout, Pcm16Clip& out);

}  // namespace engine
