/*
 * Builds the ready-made Transform tweens and forwards kill requests. Each transform helper wraps a
 * getter and setter around a Ref and hands them to Tween::To with the transform as target, leaving
 * timing, easing and ending to the tween service. Both KillAll forms lead to TweenSystem::KillAll,
 * or give 0 without a runtime or service.
 */
#include "Engine/Tween/Tweens.h"

#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenSystem.h"

namespace engine::Tweens {

// The getters and setters hold a Ref; the tween's target check keeps them from running
// on a destroyed transform, and the Ref keeps them harmless even then.

TweenHandle Scale(Transform& transform, Vector3 end, float duration) {
    Ref<Transform> t(&transform);
    // The getter must return something even when the Ref is empty; the fallback reaches no
    // transform, as the setter then writes nothing.
    return Tween::To(
        transform, [t] { return t ? t->localScale : Vector3::one(); },
        [t](Vector3 v) {
            if (t) t->localScale = v;
        },
        end, duration);
}

TweenHandle Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vector3(end, end, end), duration);
}

// If a Scale tween runs on the same transform, both write x each frame and the one created later
// wins, since tweens advance in creation order.
TweenHandle ScaleX(Transform& transform, float end, float duration) {
    Ref<Transform> t(&transform);
    return Tween::To(
        transform, [t] { return t ? t->localScale.x : 1.f; },
        [t](float x) {
            if (t) t->localScale.x = x;
        },
        end, duration);
}

// Start, steps and end are world positions, so a parent that moves meanwhile does not shift the
// path. The path of LocalMove travels with the parent.
TweenHandle Move(Transform& transform, Vector3 end, float duration) {
    Ref<Transform> t(&transform);
    return Tween::To(
        transform, [t] { return t ? t->position() : Vector3{}; },
        [t](Vector3 v) {
            if (t) t->SetPosition(v);
        },
        end, duration);
}

TweenHandle LocalMove(Transform& transform, Vector3 end, float duration) {
    Ref<Transform> t(&transform);
    return Tween::To(
        transform, [t] { return t ? t->localPosition : Vector3{}; },
        [t](Vector3 v) {
            if (t) t->SetLocalPosition(v);
        },
        end, duration);
}

int KillAll(const Object& target, bool complete) {
    return KillAll(target.GetId(), complete);
}

int KillAll(ObjectId target, bool complete) {
    if (!Runtime::Exists()) return 0;
    TweenSystem* system = Runtime::Get().FindService<TweenSystem>();
    return system ? system->KillAll(target, complete) : 0;
}

}  // namespace engine::Tweens
