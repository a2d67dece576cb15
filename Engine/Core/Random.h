#pragma once
// Seedable random numbers for game code; every headless run with the same seed repeats.

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float value();
};

}  // namespace engine
