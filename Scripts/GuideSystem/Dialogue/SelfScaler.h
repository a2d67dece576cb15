#pragma once
// SelfScaler: makes a UI element pulse between two scales, one grow or one shrink every
// 1 / frequency seconds of game time (it stands still while the game is paused).

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace engine {
class RectTransform;
}

class SelfScaler : public engine::Component {
public:
    engine::Vector3 minScale{0.5f, 0.5f, 0.5f};
    engine::Vector3 maxScale{1.5f, 1.5f, 1.5f};
    /// Half-cycles per second.
    float frequency = 1;

    void Awake() override;
    void Update() override;

private:
    friend struct SelfScalerReflection;
    bool scalingUp = true;
    float timer = 0;
    engine::Ref<engine::RectTransform> rectTransform;
};
