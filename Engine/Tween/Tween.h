#pragma once
// Tween: drives a value from where it is to an end value over a duration, on game time
// (it stands still while the time scale is 0; SetUpdate(true) uses real time instead).
// The tween service advances every tween once a frame, after Update and the routines.
// A tween created during a frame starts counting from the next frame, like a wait.
//
//   Tween::To([this] { return alpha; }, [this](float a) { alpha = a; }, 1.f, 0.6f)
//       .SetTarget(*this)                        // ends quietly if this component dies
//       .SetEase(Ease::OutBack)
//       .OnComplete([this] { shown = true; });
//
// The end value is written exactly when the tween completes.
// Transform helpers (scale, position) live in Tweens.h.

#include <functional>
#include <memory>
#include <type_traits>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/TweenHandle.h"
#include "Engine/Tween/TweenTrack.h"

namespace engine {

namespace detail {
/// Hands a new tween to the running game's tween service; a handle to nothing when no
/// game runs.
TweenHandle StartTween(std::unique_ptr<TweenTrack> track, float duration, ObjectId target);
}  // namespace detail

/// The value type a getter returns (float, Vector2, Vector3 or Color).
template <class Get>
using TweenValueOf = std::decay_t<std::invoke_result_t<Get&>>;

class Tween {
public:
    /// Tweens the value behind `get`/`set` to `end` over `duration` seconds (0: at the next
    /// frame). The value type follows the getter: float, Vector2, Vector3 or Color.
    /// Warning: without a target, the getter and setter must stay safe to call for the
    /// whole tween; capture Ref<T>, never raw pointers or references to scene objects.
    template <class Get, class Set>
    static TweenHandle To(Get get, Set set, std::type_identity_t<TweenValueOf<Get>> end,
                          float duration) {
        return Make(ObjectId{}, std::move(get), std::move(set), end, duration);
    }

    /// The same, tied to `target`: the tween ends quietly once the target is destroyed, and
    /// the getter and setter are never called after that.
    template <class Get, class Set>
    static TweenHandle To(const Object& target, Get get, Set set,
                          std::type_identity_t<TweenValueOf<Get>> end, float duration) {
        return Make(target.GetId(), std::move(get), std::move(set), end, duration);
    }

    /// A float of `owner` (a material property, a canvas-group alpha...), tied to it.
    /// When the owner is already gone, nothing runs and the handle is to nothing.
    static TweenHandle Float(Ref<Component> owner, std::function<float()> get,
                             std::function<void(float)> set, float end, float duration);
    /// A Vector2 of `owner` (an anchored position, a pivot...), tied to it.
    static TweenHandle Vector2To(Ref<Component> owner, std::function<Vector2()> get,
                                 std::function<void(Vector2)> set, Vector2 end, float duration);

private:
    template <class Get, class Set>
    static TweenHandle Make(ObjectId target, Get get, Set set, TweenValueOf<Get> end,
                            float duration) {
        using T = TweenValueOf<Get>;
        static_assert(detail::kTweenable<T>,
                      "a tween drives a float, Vector2, Vector3 or Color value");
        static_assert(std::is_invocable_v<Set&, T>, "the setter must take the value type");
        auto track =
            std::make_unique<detail::ValueTrack<T, Get, Set>>(std::move(get), std::move(set), end);
        return detail::StartTween(std::move(track), duration, target);
    }
};

}  // namespace engine
