#pragma once
// Deterministic hash noise: the same seed gives the same picture on every run and machine
// family (no library random distributions are involved).

#include <cstdint>

#include "Math2D.h"

namespace artgen {

/// 32-bit integer hash (a few xorshift-multiply rounds).
uint32_t hash32(uint32_t x);
uint32_t hash3(int32_t x, int32_t y, uint32_t seed);
/// Uniform value in [0, 1) for a lattice point.
float hashUnit(int32_t x, int32_t y, uint32_t seed);

/// Smooth value noise in [0, 1]. With period > 0 the lattice wraps every `period` cells
/// in x (and in y when periodY > 0), which makes tileable textures.
float valueNoise(V2 p, uint32_t seed, int period = 0, int periodY = 0);
/// Fractal sum of `octaves` value-noise layers, in [0, 1]. Periods double per octave.
float fbm(V2 p, uint32_t seed, int octaves = 4, int period = 0, int periodY = 0);
/// Signed noise in [-1, 1], handy for wobbles.
inline float snoise(V2 p, uint32_t seed, int octaves = 2) {
    return fbm(p, seed, octaves) * 2 - 1;
}

/// A small deterministic generator for placing things (stars, flowers, blades of grass).
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(hash32(seed ^ 0x9E3779B9u)) {}
    uint32_t next() {
        state_ = hash32(state_ + 0x6D2B79F5u);
        return state_;
    }
    /// Uniform in [0, 1).
    float unit() { return (next() >> 8) * (1.0f / 16777216.0f); }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    int pick(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

private:
    uint32_t state_;
};

}  // namespace artgen
