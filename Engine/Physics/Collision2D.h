#pragma once
// What a 2D collision hook receives: the other collider and body, where the two touch and
// how fast they met. Built for one call; keep the Refs, not the struct's addresses.

#include <array>

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    /// Surface normal at the point, pointing from the other collider towards this one.
    Vector2 normal;
    /// Negative while the shapes overlap.
    float separation = 0;
};

struct Collision2D {
    /// The other collider (the one this object collided with).
    Ref<Collider2D> collider;
    /// This object's own collider in the contact.
    Ref<Collider2D> otherCollider;
    /// The other collider's body; none when it is static without a Rigidbody2D.
    Ref<Rigidbody2D> rigidbody;
    Ref<Rigidbody2D> otherRigidbody;
    /// Contact points when the collision begins; none when it ends.
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;
    /// The other body's velocity minus this one's, when the contact was recorded.
    Vector2 relativeVelocity;

    /// The other collider's object; null if it is gone.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
