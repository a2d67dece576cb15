#pragma once
// The inside of PhysicsWorld: the Box2D world, the lists of bodies and colliders that want
// to be in it, building shapes, syncing with transforms, stepping and queries.
// Engine-internal: include only from Engine/Physics .cpp files (it brings in Box2D).

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Physics/ContactTracker.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/VolumeContacts.h"

namespace engine {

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
    bool reattach = false;  // a body joined: colliders below it move over to it
    long steps = 0;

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

    void ApplySettings(const PhysicsSettings& s);
    /// Re-checks the layer filter of every fixture (after a collision matrix change).
    void RefilterAll();
    /// Makes the next step look for new pairs (after filters changed).
    void FindNewPairsNextStep();

private:
    template <class T>
    void Unlist(std::vector<Ref<T>>& list, size_t& slot);
    void FlushPending();
    void CreateBody(Rigidbody2D& rb);
    void ApplyBodySettings(Rigidbody2D& rb);
    void ApplyMass(Rigidbody2D& rb);
    void SyncBody(Rigidbody2D& rb);
    void SyncCollider(Collider2D& c);
    Rigidbody2D* FindBodyFor(const Collider2D& c) const;
    void Attach(Collider2D& c);
    void Detach(Collider2D& c, EndMode mode);
    void BuildFixtures(Collider2D& c, b2Body* body, const Transform& bodyTransform);
    void WriteBack();
};

}  // namespace engine
