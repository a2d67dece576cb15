#pragma once
// Records Box2D contact begin/end as they happen (inside the step) and delivers them to the
// components afterwards. Engine-internal; includes Box2D.
//
// Contacts are kept per pair of colliders (a collider may have several fixtures). A pair
// begins when its first fixture contact begins and ends when its last one ends.
// While the world rebuilds a shape (a scale or size change) its contacts end "quietly":
// a pair that touches again within the next step goes on without an exit and enter.

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/NodeRecycler.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/StepClock.h"

namespace engine {

class Collider2D;
struct Collision2D;
struct PhysicsSettings;

namespace detail {
// A fixture's or body's user data holds its owner's id with the generation: it must be
// 64 bits wide (the browser build widens Box2D's, whose default is pointer-sized).
static_assert(sizeof(b2FixtureUserData::pointer) >= sizeof(uint64_t) &&
                  sizeof(b2BodyUserData::pointer) >= sizeof(uint64_t),
              "Box2D user data cannot hold an object id and its generation");
inline uint64_t PackId(ObjectId id) {
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}
inline ObjectId UnpackId(uint64_t v) {
    return ObjectId{static_cast<uint32_t>(v & 0xFFFFFFFFu), static_cast<uint32_t>(v >> 32)};
}
/// The collider that owns a fixture, or null.
Collider2D* ColliderOf(const b2Fixture* fixture);
/// A fixture's layer: our contact filter replaces Box2D's, so groupIndex carries it.
inline int LayerOf(const b2Fixture* fixture) {
    return fixture->GetFilterData().groupIndex;
}
}  // namespace detail

class ContactTracker : public b2ContactListener, public b2ContactFilter {
public:
    enum class EndMode {
        Notify,  // contacts that end now are reported
        Quiet,   // a shape is rebuilt: report the end only if it does not touch again
        Silent,  // the collider is being deleted: forget its contacts without hooks
    };

    explicit ContactTracker(const PhysicsSettings& settings);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    /// How contacts ending from now on are treated; returns the previous mode.
    EndMode SetEndMode(EndMode mode) {
        EndMode old = mode_;
        mode_ = mode;
        return old;
    }
    void BeginStep(long step) { step_ = step; }
    /// After a step: ends that stayed quiet are reported, then every recorded begin and end
    /// in order, then trigger stay for pairs that touched before this step.
    void DispatchAfterStep();
    /// Delivers what was recorded outside a step (a collider left the world), unless a
    /// dispatch is running already (then it delivers these when the current hook returns).
    void DispatchPending();
    /// Ends now the pairs of `collider` that wait after a rebuild (it leaves the world):
    /// reported unless `mode` is Silent.
    void EndQuietPairsOf(ObjectId collider, EndMode mode);
    bool IsTouching(ObjectId a, ObjectId b) const;
    /// Adds the time the components' hooks take to `times` (null: no measuring).
    void MeasureHooks(detail::StepTimes* times) { hookTimes_ = times; }
    size_t PairCount() const { return pairs_.size(); }
    /// Who hears some collider's contacts may have changed (it moved to another body).
    void ReceiversChanged() { ++receiversEpoch_; }

private:
    enum class Kind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    struct Info {
        int pointCount = 0;
        Vector2 points[2];
        float separations[2] = {0, 0};
        Vector2 normal;  // from a towards b
        Vector2 velocityA, velocityB;
    };
    struct Event {
        Kind kind;
        ObjectId a, b;
        Info info;
    };
    /// Who hears a pair's trigger stay: the components of a's own object, of a's body's
    /// object (when another), of b's own and of b's body's, leaving out those known to leave
    /// the hook empty. Kept while no object's component list changed, no collider moved to
    /// another body and no listed hook turned out empty, so a step does not look through
    /// every component of both objects of every touching pair.
    struct StayPlan {
        static constexpr int kIds = 6;
        bool made = false;
        bool fits = false;  // false: more than kIds; found one by one each time
        uint64_t componentChanges = 0, epoch = 0;
        uint8_t counts[4] = {};
        uint8_t hearers = 0;      // the sum of counts
        ObjectId bodyObjects[2];  // a's and b's body's object when another
        ObjectId ids[kIds];
    };
    struct Pair {
        ObjectId a, b;  // a has the lower index
        int fixtureContacts = 0;
        bool trigger = false;
        bool quietEnd = false;
        long beganStep = 0;
        Info lastInfo;
        StayPlan stay;
    };

    static uint64_t Key(ObjectId a, ObjectId b) {
        return (static_cast<uint64_t>(a.index) << 32) | b.index;
    }
    Info Record(b2Contact* contact, bool flipped, bool withPoints) const;
    void Erase(uint64_t key);
    void Drain();
    using TriggerHook = void (Component::*)(Collider2D&);
    using CollisionHook = void (Component::*)(Collision2D&);
    void Deliver(const Event& e);
    void DeliverStay(size_t slot);
    bool PlanHolds(const StayPlan& plan) const;
    void MakePlan(Pair& p);
    /// OnTriggerStay2D(other) for a component, as Send calls it.
    struct StayHook {
        detail::StepTimes* times;
        ObjectId otherId;
        void operator()(Component& c) const;
    };
    StayHook StayCall(ObjectId otherId);
    void StaySide(const StayPlan& plan, int side, ObjectId self, ObjectId other);
    /// Calls OnTriggerStay2D(other) on each of `count` ids still there, active and enabled;
    /// true when one turned out to have the empty default.
    bool CallStay(const ObjectId* ids, size_t count, ObjectId otherId);
    template <class F>
    void Send(ObjectId self, ObjectId other, Component::ContactHook hook, const char* name, F call);
    void SendTrigger(ObjectId self, ObjectId other, TriggerHook hook, const char* name);
    void SendCollision(ObjectId self, ObjectId other, CollisionHook hook, const char* name,
                       const Collision2D& data);

    const PhysicsSettings& settings_;
    EndMode mode_ = EndMode::Notify;
    long step_ = 0;
    std::vector<Pair> pairs_;
    std::unordered_map<uint64_t, size_t> index_;
    NodeRecycler<std::unordered_map<uint64_t, size_t>> indexNodes_;  // contacts come and go
    std::vector<uint64_t> quietEnds_;
    std::vector<Event> queue_;
    size_t head_ = 0;
    bool dispatching_ = false;
    struct Stay {
        ObjectId a, b;
        size_t slot;  // in pairs_ when listed
    };
    std::vector<Stay> stayScratch_;
    std::vector<Event> rebuiltEndsScratch_;
    std::vector<ObjectId> receiverScratch_;  // ids of the components a hook goes to
    detail::StepTimes* hookTimes_ = nullptr;
    uint64_t receiversEpoch_ = 0;  // grows with every ReceiversChanged
};

}  // namespace engine
