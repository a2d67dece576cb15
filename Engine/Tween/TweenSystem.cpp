/*
 * Keeps tweens in creation order, with an index from id to entry, and moves them forward once a
 * frame. OnAfterUpdate calls Advance, which waits out the delay, reads the start value and writes
 * eased values until Complete writes the end and runs the callback. Ending a tween just sets its
 * dead flag; the sweep closing OnAfterUpdate frees the entry, so references to it hold while user
 * code runs.
 */
#include "Engine/Tween/TweenSystem.h"

#include <cmath>
#include <exception>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

namespace engine {
namespace {

// Float sums of frame times land a hair short of round durations.
constexpr double kEndTolerance = 1e-6;

// A component gives the object it sits on and a GameObject gives itself; null or another kind of
// object gives null.
const GameObject* OwnerObject(const Object* o) {
    if (auto* c = dynamic_cast<const Component*>(o)) return &c->gameObject();
    return dynamic_cast<const GameObject*>(o);
}

// A target that is destroyed, or asked to be (itself or an object above it), is gone.
bool TargetAlive(ObjectId id) {
    if (id.IsNone()) return true;
    const Object* o = Object::Resolve(id);
    if (!o || o->IsDestroyRequested()) return false;
    const GameObject* g = OwnerObject(o);
    for (const Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().IsDestroyRequested()) return false;
    return true;
}

// " of 'Path'" for a tween tied to a scene object, else nothing.
std::string OfTarget(ObjectId target) {
    const GameObject* g = OwnerObject(Object::Resolve(target));
    return g ? " of '" + g->Path() + "'" : "";
}

}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::Start(std::unique_ptr<detail::TweenTrack> track, float duration,
                               ObjectId target) {
    auto e = std::make_unique<Entry>();
    // Incremented first, so ids start at 1 and 0 stays free for the empty handle.
    e->id = ++nextId_;
    e->track = std::move(track);
    e->duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    e->target = target;
    // Lets OnAfterUpdate skip the creation frame, whose delta time covers time before the tween
    // existed.
    e->createdFrame = Time::frameCount();
    byId_[e->id] = e.get();
    tweens_.push_back(std::move(e));
    return TweenHandle(nextId_);
}

TweenSystem::Entry* TweenSystem::Find(uint64_t id) {
    auto it = byId_.find(id);
    return it == byId_.end() || it->second->dead ? nullptr : it->second;
}

// Returns false when the step threw. The entry is then dead, so the caller must stop working on
// it.
template <class F>
bool TweenSystem::Guard(Entry& e, const char* what, F&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& ex) {
        Log::Error("Exception in " + std::string(what) + OfTarget(e.target) + ": " + ex.what());
    } catch (...) {
        Log::Error("Exception in " + std::string(what) + OfTarget(e.target));
    }
    e.dead = true;
    return false;
}

void TweenSystem::OnAfterUpdate() {
    const int64_t frame = Time::frameCount();
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    // Index loop: callbacks may add tweens (they wait for the next frame) or kill any.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // Refers to the heap entry, not to the vector slot, so it survives a callback whose new
        // tween makes the vector reallocate.
        Entry& e = *tweens_[i];
        if (e.dead || e.createdFrame == frame) continue;
        Advance(e, scaled, real);
    }
    // Runs after the loop, when no Advance call is using an entry. The index holds raw pointers,
    // so each id must leave it together with its entry.
    std::erase_if(tweens_, [this](const std::unique_ptr<Entry>& e) {
        if (!e->dead) return false;
        byId_.erase(e->id);
        return true;
    });
}

void TweenSystem::Advance(Entry& e, float scaledSeconds, float realSeconds) {
    if (!TargetAlive(e.target)) {
        e.dead = true;  // quietly: the target is gone
        return;
    }
    // Counts the delay too: with a delay of 0.5 and a duration of 1, an elapsed 0.75 gives a run
    // of 0.25, a quarter of the way.
    e.elapsed += e.unscaled ? realSeconds : scaledSeconds;
    const double run = e.elapsed - e.delay;
    if (run < -kEndTolerance) return;
    if (!e.started) {
        e.started = true;
        // Read only now, so the tween sets out from the value as it is after the delay.
        if (!Guard(e, "tween start", [&] { e.track->Begin(); })) return;
    }
    // A duration of 0 always ends here, which keeps the division below from dividing by zero.
    if (run >= e.duration - kEndTolerance) {
        Complete(e);
        return;
    }
    const float eased = Easing::Evaluate(e.ease, static_cast<float>(run / e.duration), e.overshoot);
    Guard(e, "tween", [&] { e.track->Apply(eased); });
}

void TweenSystem::Complete(Entry& e) {
    // Set before any user code runs, so a Kill from the setter or the callback returns at once and
    // IsActive is already false inside OnComplete.
    e.dead = true;
    // Kill comes here without passing Advance's check, so the target is tested again.
    if (!TargetAlive(e.target)) return;
    if (!Guard(e, "tween", [&] { e.track->Finish(); })) return;
    // Moved out first: the callback may start new tweens or kill this one again.
    std::function<void()> done = std::move(e.onComplete);
    if (done) Guard(e, "tween OnComplete", done);
}

void TweenSystem::Kill(Entry& e, bool complete) {
    if (e.dead) return;
    if (complete) {
        Complete(e);
    } else {
        e.dead = true;
    }
}

int TweenSystem::KillAll(ObjectId target, bool complete) {
    if (target.IsNone()) return 0;
    const Object* o = Object::Resolve(target);
    // Null when the target is a component; then only tweens tied to that very id match.
    const auto* object = dynamic_cast<const GameObject*>(o);
    int killed = 0;
    // Index loop: completion callbacks may add tweens, which are left alone.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *tweens_[i];
        // Also skips tweens that an earlier completion callback in this loop has killed, so they
        // are not counted.
        if (e.dead) continue;
        bool match = e.target == target;
        if (!match && object) {
            // For a scene object, a tween on one of its components matches as well, such as a
            // scale tween tied to its Transform. Components of child objects do not.
            const auto* c = dynamic_cast<const Component*>(Object::Resolve(e.target));
            match = c && &c->gameObject() == object;
        }
        if (!match) continue;
        Kill(e, complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (const auto& e : tweens_)
        if (!e->dead) ++n;
    return n;
}

}  // namespace engine
