#pragma once
// Timing the parts of a physics step while a benchmark measures them (off in the game).
// The parts are a few microseconds, and the game's contact hooks inside them are timed one
// by one (often a dozen a step), so the clock must cost little: steady_clock takes tens of
// nanoseconds on some machines (virtual ones), half of which would be counted against the
// part it splits off. The processor's time stamp counter takes a few; where there is none,
// steady_clock it is. Ticks become seconds by the rate measured against steady_clock over
// the whole measurement. Each read still takes time (about a dozen nanoseconds for the
// counter here), and every timed part has two reads around it inside the step: that time
// is the measurement's, not the step's, so it is measured too (ReadTicks) and taken out.

#include <algorithm>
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

/// What one read of StepTicks takes, in ticks: the least of a few runs of back-to-back
/// reads (each difference of two reads spans one whole read).
inline double ReadTicks() {
    double best = 0;
    for (int run = 0; run < 8; ++run) {
        constexpr int kReads = 256;
        const uint64_t first = StepTicks();
        uint64_t last = first;
        for (int i = 0; i < kReads; ++i) last = StepTicks();
        const double each = static_cast<double>(last - first) / kReads;
        best = run == 0 ? each : std::min(best, each);
    }
    return best;
}

/// Where a step's time goes: the whole step, Box2D's own step inside it, and the
/// components' contact hooks (game code the step calls), in ticks.
struct StepTimes {
    bool measuring = false;
    uint64_t wholeTicks = 0, box2dTicks = 0, hookTicks = 0;
    long steps = 0;
    long hookCalls = 0;  // hooks timed one by one

    /// Clears the sums and measures from now on.
    void Start() {
        *this = StepTimes{};
        measuring = true;
        readTicks_ = ReadTicks();
        startedAt_ = std::chrono::steady_clock::now();
        startedTicks_ = StepTicks();
    }
    /// Adds a hook's time (between the two reads of the clock around it).
    void AddHook(uint64_t ticks) {
        hookTicks += ticks;
        ++hookCalls;
    }
    /// Stops measuring; the rate of ticks to seconds is taken over the whole measurement.
    void Stop() {
        measuring = false;
        const uint64_t ticks = StepTicks() - startedTicks_;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
        secondsPerTick_ = ticks > 0 && seconds > 0 ? seconds / static_cast<double>(ticks) : 0;
    }
    double Seconds(double ticks) const { return ticks * secondsPerTick_; }
    /// The clock's own time inside Box2D's part: an interval between two reads holds one
    /// read's time besides what it times.
    double ClockSecondsInBox2D() const { return Seconds(readTicks_ * static_cast<double>(steps)); }
    /// The clock's own time in what is left of the whole once Box2D's part and the hooks are
    /// taken out: per step the whole holds one read of its own and the two reads of Box2D's
    /// part and of each hook, of which Box2D's part and each hook hold one.
    double ClockSecondsInWrapper() const {
        return Seconds(readTicks_ * static_cast<double>(hookCalls + 2 * steps));
    }

private:
    std::chrono::steady_clock::time_point startedAt_;
    uint64_t startedTicks_ = 0;
    double secondsPerTick_ = 0;
    double readTicks_ = 0;
};

}  // namespace engine::detail
