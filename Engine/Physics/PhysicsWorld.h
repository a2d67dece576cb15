#pragma once
// PhysicsWorld: the engine service that runs 2D physics (Box2D) and the 3D press-plate
// volumes. Get it with Runtime::GetService<PhysicsWorld>(); create it before the first
// scene is read so that the project's layer names are known.
//
// Each fixed step (OnFixedStep, after every FixedUpdate):
//  1. Sync: bodies and colliders that joined are built; transforms moved from code move
//     their bodies (compared with the pose the world last wrote or saw); settings and shape
//     values changed from code are applied.
//  2. Box2D steps by Time::fixedDeltaTime.
//  3. Dynamic and moving kinematic bodies write their pose back to their transforms.
//  4. Contacts recorded during the step are dispatched: trigger and collision begin/end in
//     the order Box2D reported them, then trigger stay for pairs that touched before this
//     step. Then 3D box overlaps begin/end.
// Hooks run only on active and enabled components, on the collider's object and also on
// its Rigidbody2D's object when that is another one.
//
// A collider that leaves the world while touching (disabled, its object deactivated or
// destroyed) ends its contacts at once: each partner still in the world gets its exit hook
// right then (after the current hook, when it leaves from inside one). The leaving side,
// being inactive, gets none. Two colliders that stop touching because one moved away get
// their exits after the step as usual. An object asked to be destroyed keeps its contacts
// until it goes at the end of the frame.

#include <memory>

#include "Engine/Core/Service.h"
#include "Engine/Physics/PhysicsSettings.h"

namespace engine {

struct PhysicsWorldImpl;

class PhysicsWorld : public Service {
public:
    /// Reads the project settings (see PhysicsSettings) and names the layers.
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// Runs one step of Time::fixedDeltaTime (the frame loop calls this).
    void OnFixedStep() override;
    /// One physics step of `seconds` (what OnFixedStep does with the fixed step time).
    void Step(float seconds);
    /// Builds what joined and moves bodies to their transforms now.
    void SyncTransforms();

    const PhysicsSettings& settings() const;
    /// Replaces the settings: gravity, queries, the collision matrix, and the layer names
    /// (written into Layers; names the settings do not mention stay as they are).
    void ApplySettings(const PhysicsSettings& settings);
    /// Single settings, changed for this run (see PhysicsSettings for their meaning).
    void SetGravity(Vector2 gravity);
    void SetQueriesHitTriggers(bool hit);
    void SetQueriesStartInColliders(bool hit);
    void SetLayersCollide(int a, int b, bool collide);

    /// Bodies and colliders in the world (joined or about to join at the next step).
    int BodyCount() const;
    int ColliderCount() const;
    /// Fixed steps run so far.
    long StepCount() const;

    /// The live runtime's world, created on first use. Warning: needs a runtime.
    static PhysicsWorld& Get();
    /// The live world, or null when there is none (no runtime, or not created yet).
    static PhysicsWorld* Find();

    PhysicsWorldImpl& impl() { return *impl_; }  // engine-internal

private:
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
