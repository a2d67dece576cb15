/*
 * Turns a stored id back into its tween and changes that tween's settings in place. Every
 * operation goes through Lookup anew and keeps no entry pointer afterwards, so a handle cannot
 * dangle. The setters return a copy of the handle, found or not, so that calls chain.
 */
#include "Engine/Tween/TweenHandle.h"

#include <cmath>

#include "Engine/Core/Runtime.h"
#include "Engine/Tween/TweenSystem.h"

namespace engine {

// A handle outlives its tween and, in tests, its runtime: every lookup may find nothing.
struct TweenHandle::Live {
    TweenSystem* system = nullptr;
    TweenSystem::Entry* entry = nullptr;
};

// Id 0 is never given to a tween. Find also hides dead entries that still await removal, so a
// killed tween is gone for its handles at once.
TweenHandle::Live TweenHandle::Lookup() const {
    Live live;
    if (id_ == 0 || !Runtime::Exists()) return live;
    live.system = Runtime::Get().FindService<TweenSystem>();
    if (live.system) live.entry = live.system->Find(id_);
    return live;
}

TweenHandle TweenHandle::SetEase(Ease ease, float overshoot) const {
    TweenSystem::Entry* e = Lookup().entry;
    if (e) {
        e->ease = ease;
        e->overshoot = overshoot;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    TweenSystem::Entry* e = Lookup().entry;
    // Progress is elapsed time minus delay, so a change after the start would make the value jump.
    // NaN, infinite and negative delays become 0.
    if (e && !e->started) e->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> action) const {
    TweenSystem::Entry* e = Lookup().entry;
    if (e) e->onComplete = std::move(action);
    return *this;
}

TweenHandle TweenHandle::SetTarget(const Object& target) const {
    return SetTarget(target.GetId());
}

TweenHandle TweenHandle::SetTarget(ObjectId target) const {
    TweenSystem::Entry* e = Lookup().entry;
    // Replaces the target given at creation; an id of none unties the tween.
    if (e) e->target = target;
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaledTime) const {
    TweenSystem::Entry* e = Lookup().entry;
    if (e) e->unscaled = unscaledTime;
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    Live live = Lookup();
    if (live.entry) live.system->Kill(*live.entry, complete);
}

bool TweenHandle::IsActive() const {
    return Lookup().entry != nullptr;
}

}  // namespace engine
