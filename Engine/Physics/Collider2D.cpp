/*
 * Connects a 2D collider to the physics world: enabling adds it, disabling or destroying removes
 * it, and queries go through the world's implementation. Point queries first bring this collider
 * up to date there, so field changes made since the last step count.
 */
#include "Engine/Physics/Collider2D.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/PhysicsWorldImpl.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace engine {

ENGINE_REFLECT(Collider2D) {
    type.Field("isTrigger", &Collider2D::isTrigger)
        .Field("offset", &Collider2D::offset)
        .Field("friction", &Collider2D::friction)
        .Field("bounciness", &Collider2D::bounciness);
}

Collider2D::~Collider2D() {
    // Neither listed nor built means the world holds nothing of this collider.
    if (handle_.listIndex == detail::kNotListed && !handle_.built) return;
    // Silent, unlike OnDisable: the subclass part is already destroyed here, so no exit should be
    // announced for it.
    if (PhysicsWorld* w = PhysicsWorld::Find())
        w->impl().RemoveCollider(*this, PhysicsWorldImpl::EndMode::Silent);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().impl().AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find())
        w->impl().RemoveCollider(*this, PhysicsWorldImpl::EndMode::Notify);
}

bool Collider2D::IsInWorld() const {
    return handle_.listIndex != detail::kNotListed;
}

Rect Collider2D::bounds() const {
    PhysicsWorld* w = IsInWorld() ? PhysicsWorld::Find() : nullptr;
    Rect box;
    // Falls through to an empty rectangle at the object's position when the world has no bounds to
    // give.
    if (w && w->impl().WorldBounds(*this, box)) return box;
    Vector3 p = transform().position();
    return Rect{p.x, p.y, 0, 0};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!IsInWorld() || !gameObject().activeInHierarchy()) return false;
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w) return false;
    w->impl().SyncOne(*this);
    return PhysicsWorldImpl::TestPoint(*this, point);
}

int Collider2D::CountOverlapping(std::span<const Vector2> points, const Rect& within) const {
    if (!IsInWorld() || !gameObject().activeInHierarchy()) return 0;
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w) return 0;
    // Synced once before the loop; the points are then tested against the same shape.
    w->impl().SyncOne(*this);
    int n = 0;
    // The cheap box test comes first and spares the shape test for points outside `within`.
    for (const Vector2& p : points)
        if (within.Contains(p) && PhysicsWorldImpl::TestPoint(*this, p)) ++n;
    return n;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && w->impl().contacts.IsTouching(GetId(), other.GetId());
}

GameObject* Collision2D::gameObject() const {
    // The Ref is resolved at each call, so a collider destroyed since the hook data was built
    // gives null.
    Collider2D* c = collider.Get();
    return c ? &c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    Collider2D* c = collider.Get();
    return c ? &c->transform() : nullptr;
}

}  // namespace engine
