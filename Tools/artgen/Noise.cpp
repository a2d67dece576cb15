/*
 * Turns integer lattice points into repeatable pseudo-random values and blends them into smooth
 * noise. valueNoise hashes the four corners of a cell and interpolates between them, and fbm sums
 * layers of it at doubling frequency. No state is kept, so equal arguments give equal results.
 */
#include "Noise.h"

#include <cmath>

namespace artgen {

uint32_t hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

uint32_t hash3(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
                 seed * 0xCB1AB31Fu;
    return hash32(h);
}

float hashUnit(int32_t x, int32_t y, uint32_t seed) {
    // Dropping 8 bits leaves 24, which a float holds exactly, so the result cannot round up to 1.
    return (hash3(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

namespace {

int wrap(int v, int period) {
    if (period <= 0) return v;
    // The remainder of a negative number is negative in C++: with period 4, -1 gives -1 and
    // becomes 3.
    int m = v % period;
    return m < 0 ? m + period : m;
}

}  // namespace

float valueNoise(V2 p, uint32_t seed, int period, int periodY) {
    float fx = std::floor(p.x), fy = std::floor(p.y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = p.x - fx, ty = p.y - fy;
    // Quintic fade keeps the noise free of visible lattice creases.
    float ux = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
    float uy = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    int x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
    int y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
    float a = hashUnit(x0, y0, seed), b = hashUnit(x1, y0, seed);
    float c = hashUnit(x0, y1, seed), d = hashUnit(x1, y1, seed);
    return lerp(lerp(a, b, ux), lerp(c, d, ux), uy);
}

float fbm(V2 p, uint32_t seed, int octaves, int period, int periodY) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(p, seed + static_cast<uint32_t>(i) * 1013u, period, periodY);
        norm += amp;
        amp *= 0.5f;
        p = p * 2.0f;
        // Periods double with the coordinates, so every octave still closes at the same tile edge;
        // 0 stays unwrapped.
        period *= 2;
        periodY *= 2;
    }
    // Dividing by the summed weights (0.9375 for four octaves) restores the full range; octaves
    // must be at least 1.
    return sum / norm;
}

}  // namespace artgen
