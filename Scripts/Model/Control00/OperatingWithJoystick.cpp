#include "Scripts/Model/Control00/OperatingWithJoystick.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/FixedJoystick.h"

void OperatingWithJoystick::FixedUpdate() {
    Step();
}

void OperatingWithJoystick::Update() {
    // The same step as the physics one, physics step time included: at high frame rates
    // the object moves further per second. Levels tune moveSpeed with that in mind.
    Step();
}

void OperatingWithJoystick::Step() {
    const engine::FixedJoystick* stick = Joystick.Get();
    const float axis = stick ? stick->Horizontal() : 0.f;
    engine::Transform& t = transform();
    engine::Vector3 p = t.position();
    p.x += axis * moveSpeed * engine::Time::fixedDeltaTime();
    t.SetPosition(p);
}

ENGINE_REFLECT(OperatingWithJoystick) {
    type.Field("moveSpeed", &OperatingWithJoystick::moveSpeed)
        .Field("Joystick", &OperatingWithJoystick::Joystick);
}
