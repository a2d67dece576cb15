#include "Engine/Core/Random.h"

#include <random>

#include "Engine/Core/ProcessState.h"

namespace engine {
namespace {
constexpr uint64_t kDefaultSeed = 0x5eed5eedULL;

std::mt19937_64& Engine() {
    static std::mt19937_64 engine{kDefaultSeed};
    return engine;
}

// Every runtime draws the same numbers until someone seeds it.
void ResetRandom() {
    Engine().seed(kDefaultSeed);
}
ENGINE_PROCESS_STATE(ResetRandom);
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
