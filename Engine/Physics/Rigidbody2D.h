#pragma once
// Rigidbody2D: puts its object under 2D physics. Dynamic bodies fall and collide and write
// their pose back to the transform after each step; kinematic bodies move only by their
// velocity or by code; static bodies stay where their transform puts them. Moving the
// transform from code moves the body at the next step (a dynamic body is teleported and
// keeps its velocity). Colliders on this object and its children attach to this body.
//
// Settings (bodyType, mass, gravityScale, drag...) changed from code apply at the next step.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Physics/PhysicsHandles.h"

namespace engine {

struct PhysicsWorldImpl;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// Mass in kilograms, whatever the size of the colliders.
    float mass = 1.f;
    /// Multiplies the world gravity for this body (0: no gravity).
    float gravityScale = 1.f;
    /// Linear and angular damping.
    float drag = 0.f;
    float angularDrag = 0.05f;
    /// Keeps the body from turning.
    bool freezeRotation = false;

    /// Linear velocity in units per second. Kept while the body is out of the world.
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    /// Angular velocity in degrees per second (counter-clockwise positive).
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// The body's world position and rotation (degrees) as physics sees them.
    Vector2 position() const;
    float rotation() const;
    /// Moves the body to `target` during the next step (as a velocity for that step, so it
    /// pushes what is in the way); its own velocity is kept. Use this, not the transform, for
    /// smooth kinematic motion. Moves of 2 units or turns of 90 degrees or more in one step
    /// are a jump.
    void MovePosition(Vector2 target);
    void MoveRotation(float degrees);

    /// Applies a force (per step, like a push) or an impulse (a change of momentum at once)
    /// at the centre of mass. Ignored while the body is out of the world.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddImpulse(Vector2 impulse) { AddForce(impulse, ForceMode2D::Impulse); }
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    /// True while the body takes part in the world (object active, component enabled).
    bool IsInWorld() const;
    /// Box2D lets bodies at rest sleep; moving them from code or touching them wakes them.
    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    /// Joins and leaves the world (a subclass that overrides these must call them).
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsWorldImpl;
    detail::BodyHandle handle_;  // the world's bookkeeping for this body
};

}  // namespace engine
