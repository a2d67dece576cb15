#pragma once
// The inside of PhysicsWorld: the Box2D world, the lists of bodies and colliders that want
// to be in it, building shapes, syncing with transforms, stepping and queries.
// Engine-internal: include only from Engine/Physics .cpp files (it brings in Box2D).

#include <box2d/box2d.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Physics/ContactTracker.h"
#include "Engine/Physics/PhysicsHandles.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/ShapeGeometry.h"
#include "Engine/Physics/StepClock.h"
#include "Engine/Physics/VolumeContacts.h"

namespace engine {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

class Collider2D;
class Rigidbody2D;
class Transform;
struct RaycastHit2D;

struct PhysicsWorldImpl {
    using EndMode = ContactTracker::EndMode;

    PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    PhysicsSettings settings;
    ContactTracker contacts{settings};
    std::unique_ptr<b2World> world;
    b2Body* anchor = nullptr;  // an empty static body (see FindNewPairsNextStep)
    VolumeContacts volumes;
    std::vector<Ref<Rigidbody2D>> bodies;  // bodies that want to be in the world
    std::vector<Ref<Collider2D>> colliders;
    std::vector<Ref<Rigidbody2D>> pendingBodies;
    std::vector<Ref<Collider2D>> pendingColliders;
    /// BuildFixtures' buffers, kept so that rebuilding a shape allocates nothing.
    struct ShapeScratch {
        LocalShape shape;
        std::vector<Vector2> points, outline, hull, work;
    } scratch;
    bool reattach = false;    // a body joined: colliders below it move over to it
    bool movesAsked = false;  // some listed body may wait for its MovePosition / MoveRotation
    long steps = 0;
    /// Where a step's time goes, kept only while measuring (benchmarks turn it on).
    detail::StepTimes stepTimes;

    // --- membership (from the components' OnEnable / OnDisable / destructor) ---
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb, EndMode mode);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c, EndMode mode);

    // --- keeping Box2D in line with the scene ---
    void Sync();
    /// Sync for one collider only (point tests of one collider, its bounds).
    void SyncOne(const Collider2D& c);
    void Step(float seconds);

    // --- queries ---
    /// Whether a fixture counts for a query on `layerMask`.
    bool Accepts(const b2Fixture* f, int layerMask) const;
    Collider2D* FirstAtPoint(Vector2 point, int layerMask);
    Collider2D* FirstOverlapping(const b2Shape& shape, const b2Transform& xf, int layerMask);
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
    static bool TestPoint(const Collider2D& c, Vector2 point);
    static bool Bounds(const Collider2D& c, b2AABB& out);
    /// The collider's world bounds with the world brought in line first (Collider2D::bounds),
    /// kept until its shape, its body or its transform change; false when it has no shape.
    bool WorldBounds(const Collider2D& c, Rect& out);

    void ApplySettings(const PhysicsSettings& s);

    // Values on their way to Box2D, which aborts on non-finite or negative ones. A bad value
    // gives one warning per object and field ("Rigidbody2D of 'Path': field 'drag': ..."),
    // then the safe value is used.
    /// `value` when it is finite and in [lo, hi], else `safe`.
    float Checked(const Component& c, const char* field, float value, float lo, float hi,
                  float safe);
    /// A finite vector (each part within ±kMaxCoordinate), else `safe`.
    Vector2 Checked(const Component& c, const char* field, Vector2 value, Vector2 safe);
    /// The transform's world pose, with positions past ±kMaxCoordinate clamped and a
    /// rotation that is not finite read as 0.
    detail::Pose2D SafePose(const Component& c);
    /// Logs `problem` for c's field once (per object and field).
    void WarnOnce(const Component& c, const std::string& field, const std::string& problem);
    static constexpr float kMaxCoordinate = 1e6f;
    std::set<std::pair<uint64_t, std::string>> warned;
    /// Re-checks the layer filter of every fixture (after a collision matrix change).
    void RefilterAll();
    /// Makes the next step look for new pairs (after filters changed).
    void FindNewPairsNextStep();

private:
    // A body moved by MovePosition / MoveRotation: its velocity, given back after the step.
    struct MovedBody {
        Ref<Rigidbody2D> rb;
        b2Vec2 velocity;
        float angular;
    };
    std::vector<MovedBody> movedScratch;  // kept between steps: a step allocates nothing
    template <class T>
    void Unlist(std::vector<Ref<T>>& list, size_t& slot);
    /// Builds the bodies and colliders waiting to join (and moves colliders to new bodies).
    void FlushPending() {
        if (!pendingBodies.empty() || !pendingColliders.empty() || reattach) BuildPending();
    }
    void BuildPending();
    void CreateBody(Rigidbody2D& rb);
    void ApplyBodySettings(Rigidbody2D& rb);
    void ApplyMass(Rigidbody2D& rb);
    void SyncBody(Rigidbody2D& rb);
    void SyncCollider(Collider2D& c);
    /// Nothing for SyncCollider / SyncBody to do (the usual case).
    static bool ColliderHeld(const Collider2D& c);
    static bool BodyHeld(const Rigidbody2D& rb);
    Rigidbody2D* FindBodyFor(const Collider2D& c) const;
    void Attach(Collider2D& c);
    void Detach(Collider2D& c, EndMode mode);
    void BuildFixtures(Collider2D& c, b2Body* body, const Transform& bodyTransform);
    void WriteBack();
};

}  // namespace engine
