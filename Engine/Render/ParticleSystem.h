#pragma once
// ParticleSystem: a simple 2D emitter. Particles start at the object (anywhere within
// `shapeRadius`), fly off in a direction within `spreadAngle` of `emitAngle` at `startSpeed`,
// fall with `gravity`, fade from `startColor` to `endColor` and scale by `endSizeScale` over
// their life. Emission runs at `rateOverTime` particles a second plus `bursts`, for
// `duration` seconds (again and again when `looping`). Particles live in world space: moving
// the emitter leaves the flying ones behind. Each system draws its own random numbers from a
// seed taken from engine::Random when it wakes, so seeded runs repeat.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Drawable.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Sprite.h"

namespace engine {

class ParticleSystem : public Component, public Drawable {
public:
    // --- main ---
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    /// Seconds a particle lives: between startLifetime and startLifetimeMax (when larger).
    float startLifetime = 2;
    float startLifetimeMax = 0;
    /// World units a second, between startSpeed and startSpeedMax (when larger).
    float startSpeed = 2;
    float startSpeedMax = 0;
    /// Diameter in world units, between startSize and startSizeMax (when larger).
    float startSize = 0.3f;
    float startSizeMax = 0;
    Color startColor = Color::white();
    /// World units per second² added to every particle's velocity.
    Vector2 gravity{0, 0};
    int maxParticles = 1000;

    // --- emission and shape ---
    bool emissionEnabled = true;
    float rateOverTime = 10;
    /// Each (time in seconds from the cycle's start, number of particles).
    std::vector<Vector2> bursts;
    /// Direction in degrees (90 = up) and the half-width of the cone around it.
    float emitAngle = 90;
    float spreadAngle = 25;
    /// Particles start anywhere within this world radius of the object.
    float shapeRadius = 0;

    // --- over lifetime ---
    Color endColor{1, 1, 1, 0};
    bool colorOverLifetime = true;
    float endSizeScale = 1;
    /// Degrees a second each particle turns (alternating direction).
    float rotationSpeed = 0;

    // --- drawing ---
    /// The particle picture; null draws a soft round dot.
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Material> material;
    bool additive = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // --- control ---
    /// Starts (or resumes) emitting from the start of a cycle.
    void Play();
    /// Stops emitting; living particles fly on unless `clear`.
    void Stop(bool clear = false);
    /// Emits now, even while stopped.
    void Emit(int count);
    void Clear();
    /// Emitting, or particles still alive.
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Sets the seed of this system's random numbers (tests; a new seed restarts the stream).
    void SetSeed(uint64_t seed) { rng_ = seed ? seed : 0x9E3779B97F4A7C15ull; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void CollectDrawItems(DrawList& list, const RenderView& view) override;

    /// One particle (read by tests and the state dump).
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1, size = 1, rotation = 0, spin = 0;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    float Next01();
    float Between(float lo, float hi);
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
    uint64_t rng_ = 0;
};

}  // namespace engine
