/*
 * Reads out an on-screen stick's two axes with a dead zone, and lets reflected data or a harness
 * script set them. SetInput stores the clamped value; Horizontal and Vertical apply the dead zone
 * only on reading.
 */
#include "Engine/UI/FixedJoystick.h"

#include <cmath>

#include "Engine/Core/FindObjects.h"
#include "Engine/Core/HarnessBridge.h"
#include "Engine/Data/Reflect.h"

namespace engine {

float FixedJoystick::Axis(float v) const {
    // Values past the edge are not rescaled: with deadZone 0.2, 0.19 reads as 0 and 0.2 stays 0.2.
    return std::fabs(v) < deadZone ? 0.f : v;
}

float FixedJoystick::Horizontal() const {
    return Axis(input_.x);
}

float FixedJoystick::Vertical() const {
    return Axis(input_.y);
}

void FixedJoystick::SetInput(Vector2 value) {
    input_ = {Mathf::Clamp(value.x, -1.f, 1.f), Mathf::Clamp(value.y, -1.f, 1.f)};
}

ENGINE_REFLECT(FixedJoystick) {
    type.Field("deadZone", &FixedJoystick::deadZone)
        .Property("input", &FixedJoystick::Direction, &FixedJoystick::SetInput);
}

namespace {
// The script's `joystick V` holds every active stick's horizontal axis at V.
[[maybe_unused]] const bool kHarnessHooked = [] {
    HarnessBridge& bridge = HarnessBridge::Get();
    // This runs during static initialisation, and a hook that is already set is kept.
    if (!bridge.joystick)
        bridge.joystick = [](float value, std::string& error) {
            auto sticks = FindObjectsOfType<FixedJoystick>();
            if (sticks.empty()) {
                error = "joystick: no active on-screen joystick in the scene";
                return false;
            }
            for (FixedJoystick* s : sticks) s->SetInput({value, s->Direction().y});
            return true;
        };
    return true;
}();
}  // namespace

}  // namespace engine
