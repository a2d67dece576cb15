#pragma once
// Rigidbody: marks a 3D volume (BoxCollider on this object or its children) as a moving body
// for press-plate contacts. 3D bodies are not simulated: they go where their transform goes.

#include "Engine/Core/Component.h"

namespace engine {

class Rigidbody : public Component {
public:
    /// Kept for data written for a full 3D engine; nothing reads them here.
    bool isKinematic = false;
    bool useGravity = true;
};

}  // namespace engine
