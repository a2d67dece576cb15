// One fixed physics step of a busy world: 200 bodies bouncing around a walled arena
// (no gravity, no friction, full bounce, so it never settles) through 50 trigger zones.
// Through the engine (sync with transforms, Box2D step, write-back, contact dispatch to
// components) beside a raw Box2D world of the same shapes and motion.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <random>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Resources.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody2D.h"

namespace {

using namespace engine;

constexpr int kBodies = 200;
constexpr int kTriggers = 50;
constexpr float kArena = 40;  // half width of the square arena
constexpr float kStep = 1.f / 60;

struct Layout {
    struct Body {
        Vector2 position, velocity;
        bool round;
    };
    std::vector<Body> bodies;
    std::vector<Vector2> triggers;
};

Layout MakeLayout() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-kArena + 2, kArena - 2), vel(-8, 8);
    Layout l;
    for (int i = 0; i < kBodies; ++i)
        l.bodies.push_back({{pos(rng), pos(rng)}, {vel(rng), vel(rng)}, i % 2 == 0});
    for (int i = 0; i < kTriggers; ++i) l.triggers.push_back({pos(rng), pos(rng)});
    return l;
}

// Counts what it hears, as a game component would react.
class ContactCounter : public Component {
public:
    long events = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++events; }
    void OnTriggerStay2D(Collider2D&) override { ++events; }
    void OnTriggerExit2D(Collider2D&) override { ++events; }
    void OnCollisionEnter2D(Collision2D&) override { ++events; }
    void OnCollisionExit2D(Collision2D&) override { ++events; }
};

void BM_EngineFixedStep(benchmark::State& state) {
    Log::SetEcho(false);
    Resources::SetRoots({});  // default settings
    Runtime rt;
    PhysicsWorld& world = rt.GetService<PhysicsWorld>();
    world.SetGravity({0, 0});
    Layout layout = MakeLayout();
    auto wall = [](Vector2 at, Vector2 size) {
        GameObject& g = GameObject::Create("Wall");
        g.transform().localPosition = at;
        g.AddComponent<BoxCollider2D>().size = size;
    };
    wall({0, kArena}, {2 * kArena, 1});
    wall({0, -kArena}, {2 * kArena, 1});
    wall({kArena, 0}, {1, 2 * kArena});
    wall({-kArena, 0}, {1, 2 * kArena});
    for (Vector2 t : layout.triggers) {
        GameObject& g = GameObject::Create("Zone");
        g.transform().localPosition = t;
        auto& box = g.AddComponent<BoxCollider2D>();
        box.size = {4, 4};
        box.isTrigger = true;
        g.AddComponent<ContactCounter>();
    }
    for (const auto& b : layout.bodies) {
        GameObject& g = GameObject::Create("Body");
        g.transform().localPosition = b.position;
        auto& rb = g.AddComponent<Rigidbody2D>();
        rb.SetVelocity(b.velocity);
        Collider2D* c = nullptr;
        if (b.round) {
            c = &g.AddComponent<CircleCollider2D>();
        } else {
            c = &g.AddComponent<BoxCollider2D>();
        }
        c->friction = 0;
        c->bounciness = 1;
        g.AddComponent<ContactCounter>();
    }
    for (int i = 0; i < 60; ++i) world.Step(kStep);  // get going
    for (auto _ : state) world.Step(kStep);
    state.counters["bodies"] = world.BodyCount();
}
BENCHMARK(BM_EngineFixedStep)->Unit(benchmark::kMicrosecond);

class CountingListener : public b2ContactListener {
public:
    long events = 0;
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
};

void BM_RawBox2DStep(benchmark::State& state) {
    Layout layout = MakeLayout();
    b2World world(b2Vec2(0, 0));
    CountingListener listener;
    world.SetContactListener(&listener);
    auto addStatic = [&](Vector2 at, Vector2 size, bool sensor) {
        b2BodyDef def;
        def.position.Set(at.x, at.y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(size.x / 2, size.y / 2);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = sensor;
        body->CreateFixture(&fd);
    };
    addStatic({0, kArena}, {2 * kArena, 1}, false);
    addStatic({0, -kArena}, {2 * kArena, 1}, false);
    addStatic({kArena, 0}, {1, 2 * kArena}, false);
    addStatic({-kArena, 0}, {1, 2 * kArena}, false);
    for (Vector2 t : layout.triggers) addStatic(t, {4, 4}, true);
    for (const auto& b : layout.bodies) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(b.position.x, b.position.y);
        def.linearVelocity.Set(b.velocity.x, b.velocity.y);
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fd;
        fd.shape = b.round ? static_cast<b2Shape*>(&circle) : &box;
        fd.density = 1;
        fd.friction = 0;
        fd.restitution = 1;
        body->CreateFixture(&fd);
    }
    for (int i = 0; i < 60; ++i) world.Step(kStep, 8, 3);
    for (auto _ : state) world.Step(kStep, 8, 3);
    state.counters["bodies"] = world.GetBodyCount();
}
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
