#pragma once
// Slides its own object sideways by the on-screen joystick (a stand-alone mover for
// levels that want one).

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class FixedJoystick;
}

class OperatingWithJoystick : public engine::Component {
public:
    /// World units per second at full deflection.
    float moveSpeed = 0;
    engine::Ref<engine::FixedJoystick> Joystick;

    void FixedUpdate() override;
    /// Runs the same step as FixedUpdate, with the physics step time.
    void Update() override;

private:
    void Step();
};
