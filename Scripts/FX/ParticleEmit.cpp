/*
 * Compares the watched transform's position with the one stored a frame earlier and turns the
 * difference into stop and play calls on a particle system. Start must store the first position
 * before Update can measure against it.
 */
#include "Scripts/FX/ParticleEmit.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/ParticleSystem.h"

void ParticleEmit::Start() {
    if (!obj) obj = &transform();
    particle = gameObject().GetComponentInChildren<engine::ParticleSystem>();
    originValue = obj->position();
}

void ParticleEmit::Update() {
    const engine::Transform* watched = obj.Get();
    if (!watched) return;
    engine::Vector3 now = watched->position();
    engine::ParticleSystem* system = particle.Get();
    engine::Vector3 d = now - originValue;
    // The squared distance is compared, which spares a square root: 1e-10 stands for a move of
    // 0.00001 units within one frame.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) {
        if (system) system->Stop();
        // Arms the restart, so that the first moving frame after a rest calls Play and the
        // following ones do not.
        play = true;
    } else if (play) {
        if (system) system->Play();
        play = false;
    }
    originValue = now;
}

struct ParticleEmitReflection {
    static void Register(engine::TypeBuilder<ParticleEmit>& type) {
        using P = ParticleEmit;
        type.Field("particle", &P::particle)
            .Field("obj", &P::obj)
            .State("originValue", &P::originValue)
            .State("play", &P::play);
    }
};

ENGINE_REFLECT(ParticleEmit) {
    ParticleEmitReflection::Register(type);
}
