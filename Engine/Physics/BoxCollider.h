#pragma once
// BoxCollider: a 3D box volume for press plates. Boxes are not simulated; each physics step
// the world compares their world-aligned bounds and reports OnCollisionEnter when two solid
// boxes start to overlap and OnCollisionExit when they part. At least one of the two must
// have a Rigidbody on its object or a parent. Rotation is taken into account only about z.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

class Rigidbody;

/// World axis-aligned bounds of a box.
struct Bounds3D {
    Vector3 min, max;
    bool Overlaps(const Bounds3D& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y &&
               min.z < o.max.z && o.min.z < max.z;
    }
};

class BoxCollider : public Component {
public:
    Vector3 size{1, 1, 1};
    Vector3 center;
    /// Trigger boxes report nothing (there are no 3D trigger hooks); they never collide.
    bool isTrigger = false;

    /// The box's world bounds (scale and z-rotation applied).
    Bounds3D bounds() const;
    /// The Rigidbody on this object or a parent, if any.
    Rigidbody* attachedRigidbody() const;

    /// Joins and leaves the press-plate volumes.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
