/*
 * Simulates a particle emitter and hands its particles to the renderer as one batch of triangles.
 * Update ages and moves the living particles, removes the expired ones, then emits new ones
 * through Emit and Spawn while the cycle runs. CollectDrawItems turns what is left in particles_
 * into screen quads and changes no particle. Spawn takes its random values from rng_, so the order
 * of its draws decides what a given seed produces.
 */
#include "Engine/Render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/DrawItem.h"
#include "Engine/Render/GlowTexture.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/RenderView.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SortingLayers.h"

namespace engine {

ENGINE_REFLECT(ParticleSystem) {
    type.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startLifetimeMax", &ParticleSystem::startLifetimeMax)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startSizeMax", &ParticleSystem::startSizeMax)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("emitAngle", &ParticleSystem::emitAngle)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("endSizeScale", &ParticleSystem::endSizeScale)
        .Field("rotationSpeed", &ParticleSystem::rotationSpeed)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("material", &ParticleSystem::material)
        .Field("additive", &ParticleSystem::additive)
        .Field("sortingLayerName", &ParticleSystem::sortingLayerName)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Method("Play", &ParticleSystem::Play)
        .Method("Clear", &ParticleSystem::Clear);
}

// The shift by 40 leaves 24 bits, which a float holds exactly, so the result is at least 0 and
// stays below 1 (at most 1 - 2^-24).
float ParticleSystem::Next01() {
    // splitmix64: small, fast and good enough for sparks and dust.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return (z >> 40) / float(1 << 24);
}

// When hi is not above lo, the result is lo and no random number is used up. A startLifetime of 2
// with startLifetimeMax 0 therefore gives 2 each time.
float ParticleSystem::Between(float lo, float hi) {
    return hi > lo ? lo + (hi - lo) * Next01() : lo;
}

void ParticleSystem::Awake() {
    // Zero means no seed was set yet; SetSeed never stores zero, so a seed given before waking is
    // kept.
    if (rng_ == 0) SetSeed(static_cast<uint64_t>(Random::Range(1, 0x7FFFFFFF)));
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    Renderer::Get().Register(*this);
}

void ParticleSystem::OnDisable() {
    // The renderer is looked up and may be absent, in which case there is nothing to unregister
    // from.
    if (Renderer* r = Runtime::Get().FindService<Renderer>()) r->Unregister(*this);
}

void ParticleSystem::Play() {
    // Calling Play on a running system does not restart its cycle; Stop has to come first.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the cap the new particle is dropped and no random numbers are drawn; older particles are
    // not replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    Vector3 origin = transform().position();
    // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives half the
    // radius, and the inner half-radius disc holds a quarter of the area.
    float a = Next01() * 2 * Mathf::PI, r = shapeRadius * std::sqrt(Next01());
    p.position = {origin.x + std::cos(a) * r, origin.y + std::sin(a) * r};
    float angle =
        (emitAngle + transform().rotation() + Between(-spreadAngle, spreadAngle)) * Mathf::Deg2Rad;
    float speed = Between(startSpeed, startSpeedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor of 0.01 seconds keeps the division by lifetime in CollectDrawItems away from zero.
    p.lifetime = std::max(0.01f, Between(startLifetime, startLifetimeMax));
    p.size = Between(startSize, startSizeMax);
    p.rotation = Next01() * 360.f;
    p.spin = rotationSpeed * (Next01() < 0.5f ? -1.f : 1.f);
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    // Age and move the living ones first, so new particles start exactly at the emitter.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Expired particles go before emission, so their places under maxParticles are free for this
    // frame's new ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    cycleTime_ += dt;
    if (emissionEnabled) {
        // The fraction of a particle carries over between frames. At rate 10 and 0.016 s a frame
        // adds 0.16, so the seventh frame reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += rateOverTime * dt;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= n;
        Emit(n);
        auto byTime = [](const Vector2& a, const Vector2& b) { return a.x < b.x; };
        // nextBurst_ walks the list once per cycle and stops at the first burst still to come, so
        // the list must be in time order.
        if (!std::is_sorted(bursts.begin(), bursts.end(), byTime))
            std::stable_sort(bursts.begin(), bursts.end(), byTime);
        for (; nextBurst_ < bursts.size() && bursts[nextBurst_].x <= cycleTime_; ++nextBurst_)
            Emit(static_cast<int>(bursts[nextBurst_].y));
    }
    if (cycleTime_ >= duration) {
        if (looping && duration > 0) {
            // Keeping the remainder stops the cycle from drifting: with duration 5, a time of 5.01
            // becomes 0.01. The duration > 0 test keeps zero out of fmod, so a looping system with
            // zero duration stops instead.
            cycleTime_ = std::fmod(cycleTime_, duration);
            nextBurst_ = 0;
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::CollectDrawItems(DrawList& list, const RenderView& view) {
    if (particles_.empty()) return;
    int layer = SortingLayers::IndexOrDefault(
        sortingLayerName, [&] { return "ParticleSystem of '" + gameObject().Path() + "'"; });
    // All particles share one item, so they sort together by the emitter's layer, order and z, not
    // by their own positions.
    DrawItem& item = list.AddWorld(layer, sortingOrder, transform().position().z);
    item.texture = sprite ? sprite->texture : SoftDotTexture();
    Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
    item.material = material;
    item.blend = additive ? BlendMode::Additive : BlendMode::Alpha;
    float ppu = view.PixelsPerUnit();
    Mesh mesh;
    mesh.vertices.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        float life = Mathf::Clamp01(p.age / p.lifetime);
        Color c = colorOverLifetime ? Color::Lerp(p.color, endColor, life) : p.color;
        // Half the side in pixels: size 0.3 at 100 pixels per unit gives 15. With endSizeScale 0
        // it has shrunk to 7.5 at half life.
        float half = p.size * Mathf::LerpUnclamped(1.f, endSizeScale, life) * ppu * 0.5f;
        if (half <= 0 || c.a <= 0) continue;
        Vector2 centre = view.WorldToScreen(p.position);
        float rad = p.rotation * Mathf::Deg2Rad;
        // ay is ax turned a quarter left, so centre plus or minus both gives the corners of a
        // rotated square.
        Vector2 ax{std::cos(rad) * half, std::sin(rad) * half}, ay{-ax.y, ax.x};
        mesh.AddQuad({centre - ax - ay, {uv.x, uv.y}, c}, {centre - ax + ay, {uv.x, uv.yMax()}, c},
                     {centre + ax + ay, {uv.xMax(), uv.yMax()}, c},
                     {centre + ax - ay, {uv.xMax(), uv.y}, c});
    }
    item.triangles = std::move(mesh.vertices);
}

}  // namespace engine
