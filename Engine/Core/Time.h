#pragma once
// Game time, read by game code only through these calls (never the system clock).

#include <cstdint>

namespace engine {

class Time {
public:
    /// Seconds of game time since the last frame (scaled; fixedDeltaTime inside FixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Game time since start (scaled), in seconds.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    /// Scales game time; 0 stops game time, fixed steps, waits, tweens and animations.
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    static bool inFixedTimeStep();
};

/// The clock state the runtime advances; one per runtime.
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

}  // namespace engine
