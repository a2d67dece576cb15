#pragma once
// 16-bit PCM WAV files: writing the clips, and reading them back for the self-check.

#include <string>

#include "Signal.h"

namespace sfxgen {

/// Writes a mono 16-bit PCM WAV. Returns false and fills `error` when the file cannot be
/// written. Samples outside [-1, 1] are clipped.
bool WriteWav(const std::string& path, const Signal& signal, std::string& error);

/// What a WAV file holds, as far as the self-check cares.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int format = 0;  ///< 1 = PCM
    Signal mono;     ///< the first channel, scaled to [-1, 1]
};

/// Reads a PCM WAV (any chunk order). Returns false and fills `error` on a malformed file.
bool ReadWav(const std::string& path, WavInfo& info, std::string& error);

}  // namespace sfxgen
