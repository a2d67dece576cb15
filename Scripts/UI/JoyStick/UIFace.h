#pragma once
// UIFace: the little face on the joystick. It slides sideways with the movement input, up
// to a fifth of the handle's width either way from where the handle started.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace engine {
class RectTransform;
}

class UIFace : public engine::Component {
public:
    /// The joystick's handle, set in the data.
    engine::Ref<engine::RectTransform> Handle;

    void Awake() override;
    void Update() override;

private:
    friend struct UIFaceReflection;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector2 HandlePos;
    float moveRange = 0;
};
