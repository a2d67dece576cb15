#pragma once
// A virtual axis driven by two pairs of keys, smoothed the way players know from desktop
// games: it moves towards the pressed side at `sensitivity` per second, returns to 0 at
// `gravity` per second, and snaps to 0 first when the opposite side is pressed.

#include <cstdint>

namespace engine {

struct KeyAxisSettings {
    int32_t negative = 0, positive = 0;        ///< SDL key codes
    int32_t altNegative = 0, altPositive = 0;  ///< second pair; 0 for none
    float gravity = 3.f;
    float sensitivity = 3.f;
    bool snap = true;
};

class KeyAxis {
public:
    explicit KeyAxis(KeyAxisSettings settings) : settings_(settings) {}

    const KeyAxisSettings& settings() const { return settings_; }
    /// Advances by `seconds` of real time with the sides held as given.
    void Step(bool negativeHeld, bool positiveHeld, float seconds);
    /// Smoothed value in [-1, 1].
    float value() const { return value_; }
    /// -1, 0 or 1 from the keys alone.
    float raw() const { return raw_; }

private:
    KeyAxisSettings settings_;
    float value_ = 0;
    float raw_ = 0;
};

}  // namespace engine
