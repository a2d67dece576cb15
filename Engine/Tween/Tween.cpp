/*
 * Connects new tweens to the running game's TweenSystem and offers a non-template way in for float
 * and Vector2 values of a component. Float and Vector2To resolve the owner, then go through
 * Tween::To, which builds the track and ends in StartTween.
 */
#include "Engine/Tween/Tween.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/TweenSystem.h"

namespace engine {

TweenHandle detail::StartTween(std::unique_ptr<TweenTrack> track, float duration, ObjectId target) {
    if (!Runtime::Exists()) {
        Log::Error("Tween: no game is running; the tween is dropped");
        // The track dies here with its getter and setter, and chained calls on the empty handle do
        // nothing.
        return {};
    }
    return Runtime::Get().GetService<TweenSystem>().Start(std::move(track), duration, target);
}

TweenHandle Tween::Float(Ref<Component> owner, std::function<float()> get,
                         std::function<void(float)> set, float end, float duration) {
    Component* c = owner.Get();
    if (!c) return {};
    return To(*c, std::move(get), std::move(set), end, duration);
}

TweenHandle Tween::Vector2To(Ref<Component> owner, std::function<Vector2()> get,
                             std::function<void(Vector2)> set, Vector2 end, float duration) {
    Component* c = owner.Get();
    if (!c) return {};
    return To(*c, std::move(get), std::move(set), end, duration);
}

}  // namespace engine
