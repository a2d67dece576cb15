#pragma once
// Ready-made tweens of a Transform, each tied to it (they end quietly when it is
// destroyed), plus killing every tween of an object.
//
//   Tweens::Scale(item.transform(), 2.f, 0.3f).SetEase(Ease::OutBack);

#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Tween/Tween.h"

namespace engine {

class Transform;

namespace Tweens {

/// Local scale to `end`.
TweenHandle Scale(Transform& transform, Vector3 end, float duration);
/// Local scale to (end, end, end).
TweenHandle Scale(Transform& transform, float end, float duration);
/// Local x scale alone to `end`; y and z stay free for others to change.
TweenHandle ScaleX(Transform& transform, float end, float duration);
/// World position to `end`.
TweenHandle Move(Transform& transform, Vector3 end, float duration);
/// Local position to `end`.
TweenHandle LocalMove(Transform& transform, Vector3 end, float duration);

/// Kills every tween tied to `target` (for a scene object: also those tied to its
/// components, such as its Transform). With `complete`, each first jumps to its end and
/// runs OnComplete. Returns how many were killed.
int KillAll(const Object& target, bool complete = false);
int KillAll(ObjectId target, bool complete = false);

}  // namespace Tweens
}  // namespace engine
