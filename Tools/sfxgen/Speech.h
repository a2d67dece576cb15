#pragma once
// A tiny formant voice for the characters' babble: a buzzing source through a cascade of vowel
// resonators, with consonant bursts and smooth transitions between syllables. It speaks
// nonsense syllables, not words.

#include <cstdint>
#include <string>
#include <vector>

#include "Signal.h"

namespace sfxgen {

/// One nonsense syllable: an optional consonant (b d g p t k m n l r w y h) and a vowel
/// (a e i o u), e.g. "ba", "ni", "o".
struct Syllable {
    std::string text;
    double semitones = 0.0;  ///< pitch relative to the voice's base
    double length = 0.13;    ///< seconds, consonant included
    double glide = 0.0;      ///< semitones the pitch moves across the vowel
    double stress = 1.0;     ///< loudness
};

struct VoiceStyle {
    double baseHz = 430.0;       ///< a small, high voice
    double formantScale = 1.18;  ///< >1 sounds smaller and cuter
    double breathiness = 0.10;
    double gap = 0.025;  ///< silence between syllables, seconds
    uint64_t seed = 1;
};

/// Speaks the syllables in order. Warning: an unknown letter is a programming error and
/// throws std::invalid_argument naming it.
Signal Babble(const std::vector<Syllable>& syllables, const VoiceStyle& style, int sampleRate);

}  // namespace sfxgen
