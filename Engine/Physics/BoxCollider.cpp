/*
 * Computes the world-aligned box around a scaled and turned 3D collider, finds the body it belongs
 * to, and keeps the collider among the physics world's volumes while it is enabled.
 */
#include "Engine/Physics/BoxCollider.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/PhysicsWorldImpl.h"
#include "Engine/Physics/Rigidbody.h"

namespace engine {

ENGINE_REFLECT(BoxCollider) {
    type.Field("size", &BoxCollider::size)
        .Field("center", &BoxCollider::center)
        .Field("isTrigger", &BoxCollider::isTrigger);
}

Bounds3D BoxCollider::bounds() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    // The absolute value keeps the half sizes positive under a mirroring scale, so min stays below
    // max.
    float hx = std::fabs(size.x * s.x) * 0.5f, hy = std::fabs(size.y * s.y) * 0.5f;
    float hz = std::fabs(size.z * s.z) * 0.5f;
    float r = t.rotation() * Mathf::Deg2Rad;
    float cs = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
    // Half sizes 2 and 1 turned by 90 degrees give ex = 1 and ey = 2; at 45 degrees both become
    // about 2.12.
    float ex = cs * hx + sn * hy, ey = sn * hx + cs * hy;
    Vector3 c = t.TransformPoint({center.x, center.y, 0});
    float cz = t.position().z + center.z * s.z;
    return Bounds3D{{c.x - ex, c.y - ey, cz - hz}, {c.x + ex, c.y + ey, cz + hz}};
}

// The search starts at the collider's own object and passes over disabled bodies.
Rigidbody* BoxCollider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->enabled())
            return rb;
    return nullptr;
}

void BoxCollider::OnEnable() {
    PhysicsWorld::Get().impl().volumes.Add(*this);
}

void BoxCollider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->impl().volumes.Remove(*this);
}

}  // namespace engine
