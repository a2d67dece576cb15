#pragma once
// What a 3D collision hook (OnCollisionEnter/Exit) receives: the other box and its object.

#include "Engine/Core/Ref.h"

namespace engine {

class BoxCollider;
class Rigidbody;
class GameObject;

struct Collision3D {
    /// The other collider and its body (none without a Rigidbody).
    Ref<BoxCollider> collider;
    Ref<Rigidbody> rigidbody;
    /// The other collider's object (its tag tells what touched); none once it is gone.
    Ref<GameObject> gameObject;
};

}  // namespace engine
