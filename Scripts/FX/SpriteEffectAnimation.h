#pragma once
// SpriteEffectAnimation: an endlessly looping frame animation placed in a scene (a flag, a
// fountain). It advances before it shows, so its first change shows frame 1.

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class SpriteEffectAnimation : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    /// Seconds per frame.
    float frameRate = 0.1f;

    void Start() override;
    void Update() override;

    int CurrentFrame() const { return currentFrame; }

private:
    friend struct SpriteEffectAnimationReflection;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    int currentFrame = 0;
    float timer = 0;
};
