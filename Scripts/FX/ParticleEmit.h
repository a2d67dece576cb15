#pragma once
// ParticleEmit: lets a particle system emit only while the object it watches moves (drips
// from a wet piece of clothing carried along its line). Standing still stops the emission;
// moving again restarts it once, not every frame.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class ParticleEmit : public engine::Component {
public:
    /// Replaced when it first becomes active by the first particle system on its object or
    /// its children.
    engine::Ref<engine::ParticleSystem> particle;
    /// The object whose movement is watched; its own transform when left empty.
    engine::Ref<engine::Transform> obj;

    void Start() override;
    void Update() override;

private:
    friend struct ParticleEmitReflection;
    /// The watched object's position in the previous frame.
    engine::Vector3 originValue;
    /// The emitter must be restarted when movement resumes.
    bool play = true;
};
