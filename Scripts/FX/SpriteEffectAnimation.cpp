/*
 * Cycles a sprite renderer through its frames on game time, returning to the first after the last.
 * The index keeps advancing even when the object has no renderer to show it.
 */
#include "Scripts/FX/SpriteEffectAnimation.h"

#include "Engine/Core/Time.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/SpriteRenderer.h"

void SpriteEffectAnimation::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void SpriteEffectAnimation::Update() {
    timer += engine::Time::deltaTime();
    // The empty check also protects the modulo below from dividing by zero.
    if (timer < frameRate || frames.empty()) return;
    timer = 0;
    // With three frames the index runs 0, 1, 2 and then 0 again.
    currentFrame = (currentFrame + 1) % static_cast<int>(frames.size());
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = frames[currentFrame];
}

struct SpriteEffectAnimationReflection {
    static void Register(engine::TypeBuilder<SpriteEffectAnimation>& type) {
        using S = SpriteEffectAnimation;
        type.Field("frames", &S::frames)
            .Field("frameRate", &S::frameRate)
            .State("currentFrame", &S::currentFrame)
            .State("timer", &S::timer);
    }
};

ENGINE_REFLECT(SpriteEffectAnimation) {
    SpriteEffectAnimationReflection::Register(type);
}
