#include "Engine/Core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine{0x5eed5eedULL};
    return engine;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // uniform_real_distribution is half-open; the top is reachable only in theory here,
    // which matches how games use it.
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(Engine());
}

float Random::value() {
    return Range(0.f, 1.f);
}

}  // namespace engine
