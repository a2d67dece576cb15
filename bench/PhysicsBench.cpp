// One fixed physics step of a busy world: 200 bodies bouncing around a walled arena
// (no gravity, no friction, full bounce, so it never settles) through 50 trigger zones.
// Through the engine (sync with transforms, Box2D step, write-back, contact dispatch to
// components) beside a raw Box2D world copied from the engine's own (every body and
// fixture definition, masses included); both print their bodies, shapes and contacts, and
// the pair fails when they differ. Then the physics step inside each shipped level: the
// engine's whole step beside the Box2D step within it.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Resources.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/PhysicsSettings.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/PhysicsWorldImpl.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/Manager/LevelManager.h"
#include "Support/GameSession.h"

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

// The busy world built through the engine: walls, trigger zones and bouncing bodies as
// components, stepped until it is going.
struct EngineWorld {
    std::unique_ptr<Runtime> rt;
    PhysicsWorld* world = nullptr;
};

EngineWorld MakeEngineWorld() {
    Log::SetEcho(false);
    Resources::SetRoots({});  // default settings
    EngineWorld e;
    e.rt = std::make_unique<Runtime>();
    e.world = &e.rt->GetService<PhysicsWorld>();
    e.world->SetGravity({0, 0});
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
    for (int i = 0; i < 60; ++i) e.world->Step(kStep);  // get going
    return e;
}

b2World& Box2DOf(PhysicsWorld& world) {
    return *world.impl().world;
}

// The layer matrix of the project settings, as the engine's own contact filter reads it
// (the engine keeps a fixture's layer in its group index).
class LayerFilter : public b2ContactFilter {
public:
    explicit LayerFilter(PhysicsSettings settings) : settings_(std::move(settings)) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return settings_.LayersCollide(a->GetFilterData().groupIndex,
                                       b->GetFilterData().groupIndex);
    }

private:
    PhysicsSettings settings_;
};

class CountingListener : public b2ContactListener {
public:
    long events = 0;
    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }
};

// A raw Box2D world made from the definitions of every body and fixture of another one:
// the same types, poses, velocities, damping, masses and shapes.
struct RawWorld {
    std::unique_ptr<b2World> world;
    std::unique_ptr<LayerFilter> filter;
    CountingListener listener;
};

std::unique_ptr<RawWorld> CopyWorld(const b2World& from, const PhysicsSettings& settings) {
    auto raw = std::make_unique<RawWorld>();
    raw->world = std::make_unique<b2World>(from.GetGravity());
    raw->filter = std::make_unique<LayerFilter>(settings);
    raw->world->SetContactFilter(raw->filter.get());
    raw->world->SetContactListener(&raw->listener);
    raw->world->SetAllowSleeping(from.GetAllowSleeping());
    raw->world->SetWarmStarting(from.GetWarmStarting());
    raw->world->SetContinuousPhysics(from.GetContinuousPhysics());
    raw->world->SetSubStepping(from.GetSubStepping());
    // Box2D lists bodies newest first: copied oldest first, the copy lists them alike.
    std::vector<const b2Body*> bodies;
    for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        const b2Body* b = *it;
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.enabled = b->IsEnabled();
        def.gravityScale = b->GetGravityScale();
        b2Body* copy = raw->world->CreateBody(&def);
        std::vector<const b2Fixture*> fixtures;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) {
            b2FixtureDef fd;
            fd.shape = (*f)->GetShape();
            fd.friction = (*f)->GetFriction();
            fd.restitution = (*f)->GetRestitution();
            fd.restitutionThreshold = (*f)->GetRestitutionThreshold();
            fd.density = (*f)->GetDensity();
            fd.isSensor = (*f)->IsSensor();
            fd.filter = (*f)->GetFilterData();
            copy->CreateFixture(&fd);
        }
        if (b->GetType() == b2_dynamicBody) {
            b2MassData md;
            b->GetMassData(&md);
            copy->SetMassData(&md);
        }
    }
    return raw;
}

struct Counts {
    int bodies = 0, shapes = 0, contacts = 0, touching = 0;
    // Contacts that do not touch are pairs of overlapping broad-phase boxes, which Box2D
    // grows around moving shapes: a fresh copy has fewer of them, the same world or not.
    bool SameWorld(const Counts& o) const {
        return bodies == o.bodies && shapes == o.shapes && touching == o.touching;
    }
};

Counts CountsOf(const b2World& w) {
    Counts c;
    c.bodies = w.GetBodyCount();
    for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++c.shapes;
    c.contacts = w.GetContactCount();
    for (const b2Contact* k = w.GetContactList(); k; k = k->GetNext())
        c.touching += k->IsTouching();
    return c;
}

std::string Describe(const Counts& c) {
    return std::to_string(c.bodies) + " bodies, " + std::to_string(c.shapes) + " shapes, " +
           std::to_string(c.contacts) + " contacts (" + std::to_string(c.touching) + " touching)";
}

// Contacts: all of them (touching or not), after the step both sides took together.
void ShowCounts(benchmark::State& state, const Counts& c) {
    state.counters["bodies"] = c.bodies;
    state.counters["shapes"] = c.shapes;
    state.counters["contacts"] = c.contacts;
    state.counters["touching"] = c.touching;
}

// Both sides of the pair, checked to be the same world: the copy is stepped once beside
// the engine world and both must hold the same bodies, shapes and touching contacts.
bool MakePair(benchmark::State& state, EngineWorld& engineSide, std::unique_ptr<RawWorld>& raw,
              Counts& engineCounts, Counts& rawCounts) {
    engineSide = MakeEngineWorld();
    b2World& inside = Box2DOf(*engineSide.world);
    raw = CopyWorld(inside, engineSide.world->settings());
    engineSide.world->Step(kStep);
    raw->world->Step(kStep, engineSide.world->settings().velocityIterations,
                     engineSide.world->settings().positionIterations);
    const Counts a = CountsOf(inside), b = CountsOf(*raw->world);
    if (!a.SameWorld(b)) {
        state.SkipWithError(
            ("the two worlds differ: engine " + Describe(a) + ", raw " + Describe(b)).c_str());
        return false;
    }
    engineCounts = a;
    rawCounts = b;
    return true;
}

void BM_EngineFixedStep(benchmark::State& state) {
    EngineWorld e;
    std::unique_ptr<RawWorld> raw;
    Counts counts, other;
    if (!MakePair(state, e, raw, counts, other)) return;
    raw.reset();
    for (auto _ : state) e.world->Step(kStep);
    ShowCounts(state, counts);  // as checked against the other side
}
BENCHMARK(BM_EngineFixedStep)->Unit(benchmark::kMicrosecond);

void BM_RawBox2DStep(benchmark::State& state) {
    EngineWorld e;
    std::unique_ptr<RawWorld> raw;
    Counts other, counts;
    if (!MakePair(state, e, raw, other, counts)) return;
    const int velocity = e.world->settings().velocityIterations;
    const int position = e.world->settings().positionIterations;
    e = EngineWorld{};  // only the copy steps
    for (auto _ : state) raw->world->Step(kStep, velocity, position);
    ShowCounts(state, counts);  // as checked against the other side
}
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMicrosecond);

// Inside each shipped level while an elf walks: the engine's whole physics step (sync,
// Box2D, write-back, contact dispatch) beside the Box2D step inside it. The time the
// game's contact hooks take is shown apart and left out of the wrapper's figure, and so
// is the time of the clock reads that measure it all (`clock_us`: without measuring they
// are not there; a dozen hooks a step make it a tenth of the wrapper's time here).
void BM_LevelPhysicsStep(benchmark::State& state, int chapter, int level) {
    bench::GameSession session;
    std::string error;
    if (!session.PlayLevel(chapter, level, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& times = PhysicsWorld::Get().impl().stepTimes;
    times.Start();
    for (auto _ : state) session.Frame();
    times.Stop();
    if (times.steps == 0 || times.box2dTicks == 0) {
        state.SkipWithError("no physics step ran");
        return;
    }
    const double n = static_cast<double>(times.steps);
    // The hooks are the game's own work, not the wrapper's.
    const double whole = times.Seconds(times.wholeTicks), hooks = times.Seconds(times.hookTicks);
    const double box2d = times.Seconds(times.box2dTicks);
    const double clockInBox2d = times.ClockSecondsInBox2D();
    const double clockInWrapper = times.ClockSecondsInWrapper();
    state.counters["step_us"] = whole / n * 1e6;
    state.counters["hooks_us"] = hooks / n * 1e6;
    state.counters["hooks/step"] = static_cast<double>(times.hookCalls) / n;
    state.counters["box2d_us"] = box2d / n * 1e6;
    state.counters["clock_us"] = clockInWrapper / n * 1e6;
    state.counters["ratio_with_clock"] = (whole - hooks) / box2d;  // as measured before
    // (the wrapper's own time + Box2D's) / Box2D's, the clock's reads taken out of both
    state.counters["wrapper/box2d"] =
        (whole - hooks - clockInWrapper - clockInBox2d) / (box2d - clockInBox2d);
    ShowCounts(state, CountsOf(Box2DOf(PhysicsWorld::Get())));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<int, int>> levels;
    {
        bench::GameSession session;  // reads the level table
        levels = bench::ShippedLevels();
    }
    for (auto [c, l] : levels)
        benchmark::RegisterBenchmark(
            ("BM_LevelPhysicsStep/" + Manager::LevelManager::LevelSceneName(c, l)).c_str(),
            BM_LevelPhysicsStep, c, l)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
