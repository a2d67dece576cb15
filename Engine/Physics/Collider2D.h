#pragma once
// Collider2D: the base of the 2D collider shapes (box, circle, polygon, edge).
//
// A collider takes part in the physics world while its object is active and it is enabled.
// It attaches to the nearest Rigidbody2D on its object or a parent; without one it gets a
// static body of its own that follows its transform. The shape follows the object's world
// scale. Field changes made from code take effect at the next physics step or query.

#include <span>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Physics/PhysicsHandles.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Physics/ShapeGeometry.h"

namespace engine {

struct PhysicsWorldImpl;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Reports trigger contacts (OnTriggerEnter2D...) instead of colliding.
    bool isTrigger = false;
    /// Shift of the shape from the object's origin, in the object's local units.
    Vector2 offset;
    /// Surface friction (mixed with the other's as their geometric mean).
    float friction = 0.4f;
    /// 0: no bounce, 1: full bounce (the larger of the two applies).
    float bounciness = 0.f;

    /// The body this collider is attached to; null when static or out of the world.
    Rigidbody2D* attachedRigidbody() const { return handle_.attachedTo.Get(); }
    /// True while the collider takes part in the world (object active, collider enabled).
    bool IsInWorld() const;
    /// World axis-aligned bounds of the shape (x, y: lower-left corner). An empty rectangle
    /// at the object's position while out of the world.
    Rect bounds() const;
    /// Whether the shape contains the world point. Always false while out of the world (the
    /// object is inactive or the collider disabled), and for edge colliders (no area).
    bool OverlapPoint(Vector2 point) const;
    /// How many of `points` lie in the box `within` and inside the shape: OverlapPoint for
    /// each of them, with the world brought in line once for all.
    int CountOverlapping(std::span<const Vector2> points, const Rect& within) const;
    /// True while a contact with `other` has begun and not ended.
    bool IsTouching(const Collider2D& other) const;

    /// Joins and leaves the world (a subclass that overrides these must call them).
    void OnEnable() override;
    void OnDisable() override;

    /// The shape in the object's local space. False (with `problem` set to a short reason
    /// naming the field) when the designer's values give no shape.
    virtual bool DescribeShape(LocalShape& out, std::string& problem) const = 0;
    /// True when the subclass's own shape values differ from those last built.
    virtual bool ShapeValuesChanged() const = 0;
    /// Keeps the subclass's shape values as built.
    virtual void RememberShapeValues() = 0;

private:
    friend struct PhysicsWorldImpl;
    detail::ColliderHandle handle_;  // the world's bookkeeping for this collider
};

}  // namespace engine
