#pragma once
// Timing the parts of a physics step while a benchmark measures them (off in the game).
// The parts are a few microseconds, and the game's contact hooks inside them are timed one
// by one (often a dozen a step), so the clock must cost little: steady_clock takes tens of
// nanoseconds on some machines (virtual ones), half of which would be counted against the
// part it splits off. The processor's time stamp counter takes a few; where there is none,
// steady_clock it is. Ticks become seconds by the rate measured against steady_clock over
// the whole measurement.

#include <chrono>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace engine::detail {

inline uint64_t StepTicks() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

/// Where a step's time goes: the whole step, Box2D's own step inside it, and the
/// components' contact hooks (game code the step calls), in ticks.
struct StepTimes {
    bool measuring = false;
    uint64_t wholeTicks = 0, box2dTicks = 0, hookTicks = 0;
    long steps = 0;

    /// Clears the sums and measures from now on.
    void Start() {
        *this = StepTimes{};
        measuring = true;
        startedAt_ = std::chrono::steady_clock::now();
        startedTicks_ = StepTicks();
    }
    /// Stops measuring; the rate of ticks to seconds is taken over the whole measurement.
    void Stop() {
        measuring = false;
        const uint64_t ticks = StepTicks() - startedTicks_;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
        secondsPerTick_ = ticks > 0 && seconds > 0 ? seconds / static_cast<double>(ticks) : 0;
    }
    double Seconds(uint64_t ticks) const { return static_cast<double>(ticks) * secondsPerTick_; }

private:
    std::chrono::steady_clock::time_point startedAt_;
    uint64_t startedTicks_ = 0;
    double secondsPerTick_ = 0;
};

}  // namespace engine::detail
