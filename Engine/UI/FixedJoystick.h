#pragma once
// FixedJoystick: an on-screen stick at a fixed place. It reports its deflection as two
// axes in [-1, 1]. The pointer handling (drag inside the handle area) writes the input;
// the script harness's `joystick V` holds the horizontal axis of every active stick.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

class FixedJoystick : public Component {
public:
    /// Deflections smaller than this (of the full range) read 0.
    float deadZone = 0;

    /// Horizontal deflection in [-1, 1]; negative is left.
    float Horizontal() const;
    /// Vertical deflection in [-1, 1]; negative is down.
    float Vertical() const;
    /// The raw deflection as last written (each axis held to [-1, 1]).
    Vector2 Direction() const { return input_; }
    /// Sets the deflection (pointer handling and the harness); values are held to [-1, 1].
    void SetInput(Vector2 value);

private:
    float Axis(float v) const;
    Vector2 input_;
};

}  // namespace engine
