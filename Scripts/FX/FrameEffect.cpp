/*
 * Steps through a list of sprites on a timer, leaving the renderer lookup and the drawing to the
 * derived class's FindDrawing and Show. An effect that does not loop destroys its own object at
 * the end.
 */
#include "Scripts/FX/FrameEffect.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/Sprite.h"

void FrameEffect::SetOwner(engine::Transform* newOwner) {
    owner = newOwner;
    transform().SetParent(newOwner, true);
}

void FrameEffect::Start() {
    FindDrawing();
}

void FrameEffect::Update() {
    timer += engine::Time::deltaTime();
    // frameRate is the seconds a frame lasts, not frames per second.
    if (timer < frameRate) return;
    timer = 0;
    const int count = static_cast<int>(frames.size());
    if (count > 0) Show(frames[currentFrame]);
    // With three frames, the step that shows index 2 also ends the effect, or wraps to 0 when
    // looping. An empty list ends at the first step, and the count test below avoids a modulo by
    // zero.
    if (currentFrame + 1 >= count && !isLoop) engine::Destroy(gameObject());
    currentFrame = count > 0 ? (currentFrame + 1) % count : 0;
}

struct FrameEffectReflection {
    static void Register(engine::TypeBuilder<FrameEffect>& type) {
        using F = FrameEffect;
        type.Field("isLoop", &F::isLoop)
            .Field("owner", &F::owner)
            .Field("frameRate", &F::frameRate)
            .Field("frames", &F::frames)
            .State("currentFrame", &F::currentFrame)
            .State("timer", &F::timer);
    }
};

ENGINE_REFLECT(FrameEffect) {
    FrameEffectReflection::Register(type);
}
