/*
 * Turns Box2D's begin and end callbacks into enter, stay and exit hooks on game components.
 * Fixture contacts are counted per pair of colliders in pairs_, and index_ leads from a pair's key
 * to its slot. The callbacks only queue events; the hooks run later, from DispatchAfterStep or
 * DispatchPending, so game code can destroy or disable things without disturbing the callback.
 * Since any hook may do so, colliders are kept as ids and resolved again before use. Stay hooks
 * have no queue entries: they are sent from the pair list, with the hearers cached in a plan per
 * pair.
 */
#include "Engine/Physics/ContactTracker.h"

#include <bit>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/HookDispatch.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Physics/StepClock.h"

namespace engine {

namespace detail {
// The fixture stores an id and no pointer, so a collider that has been destroyed resolves to null
// here.
Collider2D* ColliderOf(const b2Fixture* fixture) {
    // Only colliders' ids are stored in fixtures, so a live object there is a collider.
    return static_cast<Collider2D*>(
        Object::Resolve(UnpackId(const_cast<b2Fixture*>(fixture)->GetUserData().pointer)));
}
}  // namespace detail

namespace {

Collider2D* ResolveCollider(ObjectId id) {
    return static_cast<Collider2D*>(Object::Resolve(id));
}

Vector2 ToVector(const b2Vec2& v) {
    return {v.x, v.y};
}

}  // namespace

bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return settings_.LayersCollide(detail::LayerOf(a), detail::LayerOf(b));
}

// Copies what the hooks will need while the b2Contact is still valid, since delivery happens
// later. `flipped` says that the caller swapped the two ids into key order.
ContactTracker::Info ContactTracker::Record(b2Contact* contact, bool flipped,
                                            bool withPoints) const {
    Info info;
    info.velocityA = ToVector(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
    info.velocityB = ToVector(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
    // Sensor contacts have no manifold to read and ends report no points, so callers pass false
    // for both.
    if (withPoints) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        info.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < info.pointCount && i < 2; ++i) {
            info.points[i] = ToVector(wm.points[i]);
            info.separations[i] = wm.separations[i];
        }
        info.normal = ToVector(wm.normal);
    }
    // Box2D's normal points from fixture A to fixture B. After a swap the velocities and the
    // normal are turned too, so that in an Event they match its a and b.
    if (flipped) {
        std::swap(info.velocityA, info.velocityB);
        info.normal = -info.normal;
    }
    return info;
}

ContactTracker::ContactTracker(const PhysicsSettings& settings) : settings_(settings) {
    // Room for a level's contacts from the start: the first touches of play then do not
    // grow the lists one step at a time.
    constexpr size_t kRoom = 64;
    pairs_.reserve(kRoom);
    index_.reserve(kRoom);
    indexNodes_.Reserve(kRoom);
    // Each entry is erased as soon as it is made, so index_ is empty again after the loop.
    for (uint64_t k = 0; k < kRoom; ++k)  // spare nodes made now, not at the first touches
        indexNodes_.Erase(index_, index_.emplace(~k, 0).first);
    quietEnds_.reserve(kRoom);
    queue_.reserve(kRoom);
    stayScratch_.reserve(kRoom);
    rebuiltEndsScratch_.reserve(kRoom);
    receiverScratch_.reserve(kRoom);
}

// Opens a pair at its first touching fixture and only counts the further ones. If two fixtures of
// one collider touch the other, the count goes to 2, but a single enter is queued, and the exit
// waits until both have ended.
void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ObjectId a = detail::UnpackId(fa->GetUserData().pointer);
    ObjectId b = detail::UnpackId(fb->GetUserData().pointer);
    if (a.IsNone() || b.IsNone()) return;
    // The lower index goes first, so both fixture orders lead to the same key: indices 7 and 3
    // become a = 3, b = 7 with flipped set.
    bool flipped = b.index < a.index;
    if (flipped) std::swap(a, b);
    bool trigger = fa->IsSensor() || fb->IsSensor();
    uint64_t key = Key(a, b);
    auto it = index_.find(key);
    // The same key can come up for different ids, so the whole ids are compared before the entry
    // is believed.
    if (it != index_.end() && (pairs_[it->second].a != a || pairs_[it->second].b != b)) {
        Erase(key);  // left over from colliders that are gone
        it = index_.end();
    }
    if (it == index_.end()) {
        Pair p;
        p.a = a;
        p.b = b;
        p.fixtureContacts = 1;
        p.trigger = trigger;
        // Remembered so that DispatchAfterStep sends no stay in the step that sent the enter.
        p.beganStep = step_;
        indexNodes_.Emplace(index_, key, pairs_.size());
        pairs_.push_back(p);
        queue_.push_back(Event{trigger ? Kind::TriggerEnter : Kind::CollisionEnter, a, b,
                               Record(contact, flipped, !trigger)});
        return;
    }
    Pair& p = pairs_[it->second];
    // The key may still be in quietEnds_; clearing the flag is enough, as readers of that list
    // check it.
    if (++p.fixtureContacts == 1 && p.quietEnd) {
        // Touching again after its shape was rebuilt: the contact goes on.
        p.quietEnd = false;
        // The rebuild also switched between trigger and solid. Hooks of the old kind get their
        // exit, with the data saved at the quiet end, before those of the new kind get an enter.
        if (p.trigger != trigger) {
            queue_.push_back(
                Event{p.trigger ? Kind::TriggerExit : Kind::CollisionExit, a, b, p.lastInfo});
            queue_.push_back(Event{trigger ? Kind::TriggerEnter : Kind::CollisionEnter, a, b,
                                   Record(contact, flipped, !trigger)});
            p.trigger = trigger;
            p.beganStep = step_;
        }
    }
}

// Counts the pair down and, when its last fixture contact ends, closes it in the way mode_ asks
// for.
void ContactTracker::EndContact(b2Contact* contact) {
    ObjectId a = detail::UnpackId(contact->GetFixtureA()->GetUserData().pointer);
    ObjectId b = detail::UnpackId(contact->GetFixtureB()->GetUserData().pointer);
    if (a.IsNone() || b.IsNone()) return;
    bool flipped = b.index < a.index;
    if (flipped) std::swap(a, b);
    uint64_t key = Key(a, b);
    auto it = index_.find(key);
    if (it == index_.end()) return;
    Pair& p = pairs_[it->second];
    // The entry belongs to other colliders that share the key; their count must not be touched.
    if (p.a != a || p.b != b) return;
    if (--p.fixtureContacts > 0) return;
    switch (mode_) {
        // The pair is forgotten and no hook hears of it.
        case EndMode::Silent:
            Erase(key);
            break;
        // For shapes being rebuilt. The pair stays in pairs_ with a count of 0 until BeginContact
        // revives it, or until DispatchAfterStep or EndQuietPairsOf ends it. The data is recorded
        // now because the contact will be gone by then.
        case EndMode::Quiet:
            if (!p.quietEnd) quietEnds_.push_back(key);
            p.quietEnd = true;
            p.lastInfo = Record(contact, flipped, false);
            break;
        case EndMode::Notify:
            queue_.push_back(Event{p.trigger ? Kind::TriggerExit : Kind::CollisionExit, a, b,
                                   Record(contact, flipped, false)});
            Erase(key);
            break;
    }
}

// Removes a pair in constant time by moving the last one into its slot. With 5 pairs, erasing slot
// 1 moves the pair from slot 4 to 1 and points its index entry there. References and slots held by
// a caller are stale afterwards.
void ContactTracker::Erase(uint64_t key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    size_t slot = it->second;
    indexNodes_.Erase(index_, it);
    // Skipped for the last slot: writing index_ there would put the key just erased back in.
    if (slot + 1 != pairs_.size()) {
        pairs_[slot] = pairs_.back();
        index_[Key(pairs_[slot].a, pairs_[slot].b)] = slot;
    }
    pairs_.pop_back();
}

// Settles one collider's quiet ends at once instead of at the next DispatchAfterStep, queueing
// exits unless the mode is Silent.
void ContactTracker::EndQuietPairsOf(ObjectId collider, EndMode mode) {
    for (size_t i = 0; i < quietEnds_.size();) {
        uint64_t key = quietEnds_[i];
        auto it = index_.find(key);
        bool mine = it != index_.end() &&
                    (pairs_[it->second].a == collider || pairs_[it->second].b == collider);
        if (!mine) {
            ++i;
            continue;
        }
        Pair& p = pairs_[it->second];
        // A pair that touched again in the meantime goes on; just its key leaves the list.
        if (p.quietEnd && p.fixtureContacts == 0) {
            if (mode != EndMode::Silent)
                queue_.push_back(Event{p.trigger ? Kind::TriggerExit : Kind::CollisionExit, p.a,
                                       p.b, p.lastInfo});
            Erase(key);
        }
        // No step forward here, since the next key slides into position i.
        quietEnds_.erase(quietEnds_.begin() + static_cast<long>(i));
    }
}

// The order of the arguments does not matter. A quietly ended pair still counts as touching until
// its end is settled.
bool ContactTracker::IsTouching(ObjectId a, ObjectId b) const {
    if (b.index < a.index) std::swap(a, b);
    auto it = index_.find(Key(a, b));
    return it != index_.end() && pairs_[it->second].a == a && pairs_[it->second].b == b;
}

// Sends a step's hooks in this order: ends left from rebuilt shapes, then the queued enters and
// exits, then a stay for each trigger pair that began in an earlier step and still touches.
void ContactTracker::DispatchAfterStep() {
    // Shapes rebuilt before the step that did not touch again have ended after all; those
    // ends happened before the step's own contacts.
    std::vector<Event>& rebuiltEnds = rebuiltEndsScratch_;
    rebuiltEnds.clear();
    for (uint64_t key : quietEnds_) {
        auto it = index_.find(key);
        if (it == index_.end()) continue;
        Pair& p = pairs_[it->second];
        // Revived by BeginContact, or touching again: no end to report.
        if (!p.quietEnd || p.fixtureContacts > 0) continue;
        rebuiltEnds.push_back(
            Event{p.trigger ? Kind::TriggerExit : Kind::CollisionExit, p.a, p.b, p.lastInfo});
        Erase(key);
    }
    quietEnds_.clear();
    // Inserted at head_, not at the start, because a call from inside a hook finds events before
    // head_ that were already delivered.
    if (!rebuiltEnds.empty())
        queue_.insert(queue_.begin() + static_cast<long>(head_), rebuiltEnds.begin(),
                      rebuiltEnds.end());
    // Called from within a hook: the outer dispatch is still draining and will deliver what was
    // queued.
    if (dispatching_) return;
    dispatching_ = true;
    Drain();
    stayScratch_.clear();
    // The pairs are listed first, as hooks may add, end or move entries of pairs_ during the
    // sending.
    for (size_t i = 0; i < pairs_.size(); ++i)
        if (const Pair& p = pairs_[i]; p.trigger && p.fixtureContacts > 0 && p.beganStep < step_)
            stayScratch_.push_back({p.a, p.b, i});
    for (size_t i = 0; i < stayScratch_.size(); ++i) {
        const Stay stay = stayScratch_[i];
        // Hooks may have ended pairs (which moves others in the list): found again by key.
        const Pair* p = stay.slot < pairs_.size() ? &pairs_[stay.slot] : nullptr;
        if (!p || p->a != stay.a || p->b != stay.b) {
            auto it = index_.find(Key(stay.a, stay.b));
            if (it == index_.end()) continue;
            p = &pairs_[it->second];
        }
        // An earlier hook may have ended the contact or turned it solid, so the conditions are
        // tested again just before sending.
        if (p->a != stay.a || p->b != stay.b || !p->trigger || p->fixtureContacts == 0) continue;
        DeliverStay(static_cast<size_t>(p - pairs_.data()));
        if (head_ < queue_.size()) Drain();  // exits caused by this hook come right after it
    }
    dispatching_ = false;
}

// Delivers events queued outside a step. During a dispatch it does nothing, and the running Drain
// picks them up.
void ContactTracker::DispatchPending() {
    if (dispatching_ || head_ >= queue_.size()) return;
    dispatching_ = true;
    Drain();
    dispatching_ = false;
}

// Walks by index because hooks can make queue_ grow and move its storage. Events queued meanwhile
// are delivered in the same loop, after those already waiting.
void ContactTracker::Drain() {
    while (head_ < queue_.size()) {
        Event e = queue_[head_++];  // a copy: hooks may queue more
        Deliver(e);
    }
    queue_.clear();
    head_ = 0;
}

namespace {

using TriggerHook = void (Component::*)(Collider2D&);
using CollisionHook = void (Component::*)(Collision2D&);

Component::ContactHook BitOf(TriggerHook hook) {
    return hook == &Component::OnTriggerStay2D    ? Component::kTriggerStay2D
           : hook == &Component::OnTriggerEnter2D ? Component::kTriggerEnter2D
                                                  : Component::kTriggerExit2D;
}

Component::ContactHook BitOf(CollisionHook hook) {
    return hook == &Component::OnCollisionEnter2D ? Component::kCollisionEnter2D
                                                  : Component::kCollisionExit2D;
}

// Runs a game hook, adding its time to `times` while the world measures its steps.
template <class F>
void Timed(detail::StepTimes* times, F f) {
    if (!times) {
        f();
        return;
    }
    const uint64_t began = detail::StepTicks();
    f();
    times->AddHook(detail::StepTicks() - began);
}

// Besides the collider's own object, its body's object hears its contacts when another.
GameObject* BodyObjectOf(const Collider2D& self) {
    // Null when the body sits on the collider's own object; otherwise its components would hear
    // the same contact twice.
    Rigidbody2D* rb = self.attachedRigidbody();
    return rb && &rb->gameObject() != &self.gameObject() ? &rb->gameObject() : nullptr;
}

}  // namespace

// Calls one hook on the hearers of one side of a pair. Nothing is sent once either collider is
// gone. The ids are gathered above the scratch list's current end and cut off again after use,
// which keeps its capacity for later calls.
template <class F>
void ContactTracker::Send(ObjectId selfId, ObjectId otherId, Component::ContactHook bit,
                          const char* name, F call) {
    Collider2D* self = ResolveCollider(selfId);
    if (!self || !ResolveCollider(otherId)) return;
    // Its own object's components, then (while that object is still there) its body's
    // object's, each as they are when their turn comes.
    GameObject& own = self->gameObject();
    const ObjectId ownId = own.GetId();
    const GameObject* bodyObject = BodyObjectOf(*self);
    const ObjectId bodyObjectId = bodyObject ? bodyObject->GetId() : ObjectId{};
    std::vector<ObjectId>& scratch = receiverScratch_;
    const size_t from = scratch.size();
    detail::AddComponentIds(own, bit, scratch);
    bool learned = detail::CallEach(scratch.data() + from, scratch.size() - from, name, call, bit);
    scratch.resize(from);
    // The first round of hooks may have destroyed either object, so both are looked up again by
    // id.
    if (bodyObject && Object::Resolve(ownId))
        if (auto* g = static_cast<GameObject*>(Object::Resolve(bodyObjectId))) {
            detail::AddComponentIds(*g, bit, scratch);
            learned |=
                detail::CallEach(scratch.data() + from, scratch.size() - from, name, call, bit);
            scratch.resize(from);
        }
    if (learned) ReceiversChanged();
}

void ContactTracker::SendTrigger(ObjectId selfId, ObjectId otherId, TriggerHook hook,
                                 const char* name) {
    detail::StepTimes* const hookTimes = hookTimes_;
    Send(selfId, otherId, BitOf(hook), name, [&](Component& c) {
        // Resolved before each hook, since the one before may have destroyed the other collider.
        if (Collider2D* other = ResolveCollider(otherId))
            Timed(hookTimes, [&] { (c.*hook)(*other); });
    });
}

void ContactTracker::SendCollision(ObjectId selfId, ObjectId otherId, CollisionHook hook,
                                   const char* name, const Collision2D& data) {
    detail::StepTimes* const hookTimes = hookTimes_;
    Send(selfId, otherId, BitOf(hook), name, [&](Component& c) {
        if (!ResolveCollider(otherId)) return;
        Collision2D copy = data;  // each hook gets its own
        Timed(hookTimes, [&] { (c.*hook)(copy); });
    });
}

ContactTracker::StayHook ContactTracker::StayCall(ObjectId otherId) {
    return StayHook{hookTimes_, otherId};
}

void ContactTracker::StayHook::operator()(Component& c) const {
    if (Collider2D* other = ResolveCollider(otherId))
        Timed(times, [&] { c.OnTriggerStay2D(*other); });
}

// A plan stays good while no component list has changed anywhere and the epoch is the same.
// Comparing two numbers is far cheaper than gathering the hearers for each pair at each step.
bool ContactTracker::PlanHolds(const StayPlan& plan) const {
    return plan.made && plan.componentChanges == GameObject::componentListChanges() &&
           plan.epoch == receiversEpoch_;
}

// Lists who hears the pair's stay hook. The ids lie packed in four groups: a's own object, a's
// body object, b's own object, b's body object, with their sizes in counts.
void ContactTracker::MakePlan(Pair& p) {
    StayPlan& plan = p.stay;
    plan = StayPlan{};
    // Set even if the ids turn out not to fit, so that the attempt is not repeated at each step.
    plan.made = true;
    plan.fits = true;
    plan.componentChanges = GameObject::componentListChanges();
    plan.epoch = receiversEpoch_;
    int n = 0;
    auto list = [&](const GameObject& object, int group) {
        for (const auto& c : object.Components()) {
            if (c->ContactHookIsEmpty(Component::kTriggerStay2D)) continue;
            // The list is full. The plan is then incomplete, and DeliverStay goes through Send
            // instead of reading it.
            if (n == StayPlan::kIds) {
                plan.fits = false;
                return;
            }
            plan.ids[n++] = c->GetId();
            ++plan.counts[group];
            ++plan.hearers;
        }
    };
    const ObjectId sides[2] = {p.a, p.b};
    for (int side = 0; side < 2; ++side) {
        const Collider2D* self = ResolveCollider(sides[side]);
        if (!self) continue;  // nobody to tell
        list(self->gameObject(), 2 * side);
        if (const GameObject* bodyObject = BodyObjectOf(*self)) {
            plan.bodyObjects[side] = bodyObject->GetId();
            list(*bodyObject, 2 * side + 1);
        }
    }
}

bool ContactTracker::CallStay(const ObjectId* ids, size_t count, ObjectId otherId) {
    // CallEach for the stay hook alone, which runs for every hearer of every touching
    // trigger pair at every step.
    constexpr Component::ContactHook bit = Component::kTriggerStay2D;
    detail::StepTimes* const times = hookTimes_;
    bool learned = false;
    for (size_t i = 0; i < count; ++i) {
        const ObjectId id = ids[i];
        auto* c = static_cast<Component*>(Object::Resolve(id));
        // The plan does not follow enabling and disabling, so that is checked at the call.
        if (!c || !c->isActiveAndEnabled()) continue;
        if (Collider2D* other = ResolveCollider(otherId)) {
            // An exception is reported for its component, and the remaining hearers still get
            // their call.
            try {
                Timed(times, [&] { c->OnTriggerStay2D(*other); });
            } catch (...) {
                Runtime::ReportException(c, "OnTriggerStay2D", std::current_exception());
            }
        }
        // A hook known to be empty after the call can be left out of the next plan. The id is
        // resolved again first, because the hook may have destroyed its own component.
        if (Object::Resolve(id) == c && c->ContactHookIsEmpty(bit)) learned = true;
    }
    return learned;
}

// Sends the stay hook to one side of a pair from the plan, and falls back to looking up the
// hearers when hooks have made the plan outdated.
void ContactTracker::StaySide(const StayPlan& plan, int side, ObjectId selfId, ObjectId otherId) {
    constexpr Component::ContactHook bit = Component::kTriggerStay2D;
    // (side 0 comes right after the plan was checked or made: no hook ran in between)
    if (side != 0 && !PlanHolds(plan)) {
        // The other side's hooks changed who hears: found as they are now.
        Send(selfId, otherId, bit, "OnTriggerStay2D", StayCall(otherId));
        return;
    }
    const int ownCount = plan.counts[2 * side], bodyCount = plan.counts[2 * side + 1];
    if (ownCount + bodyCount == 0) return;  // the usual case: nobody there has the hook
    Collider2D* self = ResolveCollider(selfId);
    if (!self || !ResolveCollider(otherId)) return;
    const ObjectId ownId = self->gameObject().GetId();
    // With counts {2, 1, 0, 1}, side 1 starts at ids + 3; it has no hearers on its own object and
    // one on its body's object.
    const ObjectId* ids = plan.ids + (side == 0 ? 0 : plan.counts[0] + plan.counts[1]);
    bool learned = CallStay(ids, ownCount, otherId);
    if (!plan.bodyObjects[side].IsNone() && Object::Resolve(ownId)) {
        // Checked again because the own object's hooks have just run.
        if (PlanHolds(plan)) {
            learned |= CallStay(ids + ownCount, bodyCount, otherId);
        } else if (auto* g = static_cast<GameObject*>(Object::Resolve(plan.bodyObjects[side]))) {
            // The own object's hooks changed who hears: its body's object as it is now.
            std::vector<ObjectId>& scratch = receiverScratch_;
            const size_t from = scratch.size();
            detail::AddComponentIds(*g, bit, scratch);
            learned |= CallStay(scratch.data() + from, scratch.size() - from, otherId);
            scratch.resize(from);
        }
    }
    if (learned) ReceiversChanged();
}

// Sends the stay hook to both sides of the pair in this slot, renewing its plan first if needed.
void ContactTracker::DeliverStay(size_t slot) {
    Pair& p = pairs_[slot];
    if (!PlanHolds(p.stay)) MakePlan(p);
    // Copied before any hook runs, since p may then refer to another pair or to freed storage.
    const ObjectId a = p.a, b = p.b;
    if (!p.stay.fits) {
        Send(a, b, Component::kTriggerStay2D, "OnTriggerStay2D", StayCall(b));
        Send(b, a, Component::kTriggerStay2D, "OnTriggerStay2D", StayCall(a));
        return;
    }
    if (p.stay.hearers == 0) return;  // the usual case: nobody on either side has the hook
    const StayPlan plan = p.stay;     // a copy: hooks may end pairs, which moves others
    StaySide(plan, 0, a, b);
    StaySide(plan, 1, b, a);
}

// Delivers one queued event to both sides, a first. It is dropped if either collider is gone by
// now. Send checks this again, so if a's hooks destroy a collider, b is not told.
void ContactTracker::Deliver(const Event& e) {
    Collider2D* a = ResolveCollider(e.a);
    Collider2D* b = ResolveCollider(e.b);
    if (!a || !b) return;
    switch (e.kind) {
        case Kind::TriggerEnter:
            SendTrigger(e.a, e.b, &Component::OnTriggerEnter2D, "OnTriggerEnter2D");
            SendTrigger(e.b, e.a, &Component::OnTriggerEnter2D, "OnTriggerEnter2D");
            return;
        case Kind::TriggerExit:
            SendTrigger(e.a, e.b, &Component::OnTriggerExit2D, "OnTriggerExit2D");
            SendTrigger(e.b, e.a, &Component::OnTriggerExit2D, "OnTriggerExit2D");
            return;
        case Kind::CollisionEnter:
        case Kind::CollisionExit: {
            bool enter = e.kind == Kind::CollisionEnter;
            CollisionHook hook =
                enter ? &Component::OnCollisionEnter2D : &Component::OnCollisionExit2D;
            const char* name = enter ? "OnCollisionEnter2D" : "OnCollisionExit2D";
            auto build = [&](Collider2D& self, Collider2D& other, bool selfIsA) {
                Collision2D c;
                c.collider = &other;
                c.otherCollider = &self;
                c.rigidbody = other.attachedRigidbody();
                c.otherRigidbody = self.attachedRigidbody();
                c.contactCount = e.info.pointCount;
                // The recorded normal points from a to b, while a hook expects it from the other
                // collider towards its own. With a to the left of b it is (1, 0): a receives (-1,
                // 0) and b receives (1, 0).
                Vector2 normal = selfIsA ? -e.info.normal : e.info.normal;
                for (int i = 0; i < e.info.pointCount; ++i)
                    c.contacts[i] = ContactPoint2D{e.info.points[i], normal, e.info.separations[i]};
                // The other's velocity minus its own: if a moves at (2, 0) and b rests, a receives
                // (-2, 0) and b receives (2, 0).
                c.relativeVelocity = selfIsA ? e.info.velocityB - e.info.velocityA
                                             : e.info.velocityA - e.info.velocityB;
                return c;
            };
            // Both sides are built before any hook runs, because a's hooks could destroy the
            // colliders that `a` and `b` point to.
            Collision2D forA = build(*a, *b, true);
            Collision2D forB = build(*b, *a, false);
            SendCollision(e.a, e.b, hook, name, forA);
            SendCollision(e.b, e.a, hook, name, forB);
            return;
        }
    }
}

}  // namespace engine
