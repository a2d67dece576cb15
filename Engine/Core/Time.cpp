/*
 * Reads and adjusts the clock state held by the current runtime; while a fixed step runs,
 * deltaTime and time answer from the fixed clock instead of the frame clock.
 */
#include "Engine/Core/Time.h"

#include "Engine/Core/Runtime.h"

namespace engine {
namespace {
TimeState& T() {
    return Runtime::Get().time();
}
}  // namespace

float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
double Time::timeAsDouble() {
    return T().time;
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
// Zero or a negative step is ignored and the old one stays.
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0) T().fixedDeltaTime = seconds;
}
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
float Time::timeScale() {
    return T().timeScale;
}
// A negative scale is stored as 0.
void Time::SetTimeScale(float scale) {
    T().timeScale = scale < 0 ? 0 : scale;
}
int64_t Time::frameCount() {
    return T().frameCount;
}
bool Time::inFixedTimeStep() {
    return T().inFixedStep;
}

}  // namespace engine
