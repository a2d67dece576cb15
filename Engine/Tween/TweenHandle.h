#pragma once
// TweenHandle: names one running tween. It is a plain number, cheap to copy and safe to
// keep: once the tween has ended, every call on the handle does nothing.
//
//   Tweens::Scale(icon, {2, 2, 1}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });

#include <cstdint>
#include <functional>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Ease.h"

namespace engine {

class TweenHandle {
public:
    /// A handle to no tween.
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : id_(id) {}

    /// The curve; OutQuad unless set. `overshoot` shapes the back curves.
    TweenHandle SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot) const;
    /// Waits this many seconds (of the tween's clock) before starting. Warning: call it
    /// right after creating the tween; a tween that has started ignores it.
    TweenHandle SetDelay(float seconds) const;
    /// Runs once when the tween reaches its end value (or is killed with completion).
    /// Not run when the tween is killed without completion or its target is destroyed.
    TweenHandle OnComplete(std::function<void()> action) const;
    /// Ties the tween to an object or component: once that is destroyed (or asked to be),
    /// the tween ends quietly, without writing again or running OnComplete.
    TweenHandle SetTarget(const Object& target) const;
    TweenHandle SetTarget(ObjectId target) const;
    template <class T>
    TweenHandle SetTarget(const Ref<T>& target) const {
        return SetTarget(target.GetId());
    }
    /// True: runs on real time, going on while the time scale is 0. False (the default):
    /// runs on game time.
    TweenHandle SetUpdate(bool unscaledTime) const;
    /// Ends the tween now. With `complete`, it first jumps to its end value and runs
    /// OnComplete (unless its target is gone).
    void Kill(bool complete = false) const;
    /// True until the tween has completed or been killed.
    bool IsActive() const;

    uint64_t id() const { return id_; }

private:
    struct Live;  // the tween service and this handle's tween, when both exist
    Live Lookup() const;

    uint64_t id_ = 0;
};

}  // namespace engine
