// The world step: gravity, resting on ground, transforms moved from code, body settings
// changed from code, bodies and colliders that come and go.

#include "Engine/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <functional>

#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PhysicsWorldImpl.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "tests/Support/PhysicsTestSupport.h"

namespace physics_test {
namespace {

using namespace engine;

// The ground's top is at y=0.5 and the ball's underside starts at 2.5. Both objects carry a
// recorder, so a contact is journalled from each side. The depth of 2 lets a test see whether
// physics touches z.
const char* kBallOverGround = R"({"format": 1, "objects": [
  {"name": "Ground", "components": [
    {"type": "BoxCollider2D", "size": [20, 1]}, {"type": "ContactRecorder"}]},
  {"name": "Ball", "transform": {"localPosition": [0, 3, 2]}, "components": [
    {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5},
    {"type": "ContactRecorder"}]}
]})";

// Without gravity or angular drag, the body changes its motion only when a test tells it to.
const char* kFloating = R"({"format": 1, "objects": [
  {"name": "Body", "components": [
    {"type": "Rigidbody2D", "gravityScale": 0, "angularDrag": 0},
    {"type": "BoxCollider2D", "size": [1, 1]}]}
]})";

// A kinematic body, which gravity and forces do not move.
const char* kLift = R"({"format": 1, "objects": [
  {"name": "Lift", "components": [
    {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D"}]}
]})";

// The two balls start 5 apart, so they fall side by side without touching.
TEST_F(PhysicsTest, FreeFallFollowsGravityAndTheFixedStep) {
    Load(R"({"format": 1, "objects": [
      {"name": "One", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]},
      {"name": "Two", "transform": {"localPosition": [5, 0]}, "components": [
        {"type": "Rigidbody2D", "gravityScale": 2}, {"type": "CircleCollider2D"}]}
    ]})");
    Step(60);
    // Box2D's integrator: after n steps of dt, y = -g dt^2 n (n + 1) / 2.
    const float dt = 1.f / 60, n = 60;
    // Velocity is updated before position, so the fall is a little longer than the textbook 4.905:
    // 9.81 / 3600 * 60 * 61 / 2 is about 4.987.
    float expected = -9.81f * dt * dt * n * (n + 1) / 2;
    EXPECT_NEAR(Find("One").transform().position().y, expected, 1e-3);
    // A gravity scale of 2 doubles the distance, and the tolerance is doubled with it.
    EXPECT_NEAR(Find("Two").transform().position().y, 2 * expected, 2e-3);
    EXPECT_NEAR(Get<Rigidbody2D>("One").velocity().y, -9.81f, 1e-3);
    EXPECT_EQ(world->StepCount(), 60);
}

TEST_F(PhysicsTest, NothingMovesWhileTimeStandsStill) {
    Load(kBallOverGround);
    Step(5);
    float y = Find("Ball").transform().position().y;
    // Frames go on, but scaled time does not, so no fixed step comes due and the count stays at 5.
    // The position is compared exactly because nothing may write it.
    rt->time().timeScale = 0;
    Step(30);
    EXPECT_EQ(Find("Ball").transform().position().y, y);
    EXPECT_EQ(world->StepCount(), 5);
}

TEST_F(PhysicsTest, ADynamicBodyFallsOntoTheGroundAndRests) {
    Load(kBallOverGround);
    // The ball falls 2 units in about 0.64 seconds, and the rest of the 2 seconds lets it settle.
    Step(120);
    Vector3 p = Find("Ball").transform().position();
    EXPECT_NEAR(p.y, 1.0f, 0.02f);  // ground top 0.5 + radius 0.5
    EXPECT_NEAR(p.x, 0.f, 1e-4);
    EXPECT_EQ(p.z, 2.f);  // depth is the transform's own
    EXPECT_NEAR(Get<Rigidbody2D>("Ball").velocity().Magnitude(), 0.f, 0.05f);
    // One landing gives one entry; resting on the ground does not report it again.
    EXPECT_EQ(JournalWith("Ball:CollisionEnter:Ground").size(), 1u);
    EXPECT_TRUE(JournalWith("CollisionExit").empty());
}

TEST_F(PhysicsTest, AMovedDynamicBodyIsTeleportedAndKeepsItsVelocity) {
    Load(kBallOverGround);
    Step(10);
    float vy = Get<Rigidbody2D>("Ball").velocity().y;
    Find("Ball").transform().SetPosition({7, 20, 2});
    Step();
    Vector3 p = Find("Ball").transform().position();
    EXPECT_FLOAT_EQ(p.x, 7);
    // The step after the teleport adds gravity to the old speed and then moves the ball by the new
    // one. Ten steps give about -1.635, this one makes it -1.799, and the ball ends near y=19.97.
    float vAfter = vy - 9.81f / 60;
    EXPECT_NEAR(p.y, 20 + vAfter / 60, 1e-4);
    EXPECT_NEAR(Get<Rigidbody2D>("Ball").velocity().y, vAfter, 1e-4);
}

TEST_F(PhysicsTest, StaticAndKinematicBodiesFollowTheirTransforms) {
    Load(R"({"format": 1, "objects": [
      {"name": "Ground", "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
      {"name": "Crate", "transform": {"localPosition": [0, 1]}, "components": [
        {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}, {"type": "ContactRecorder"}]},
      {"name": "Beam", "transform": {"localPosition": [30, 0]}, "components": [
        {"type": "BoxCollider2D", "size": [2, 4], "isTrigger": true}]},
      {"name": "Lift", "transform": {"localPosition": [-5, 0]}, "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "velocity": [0, 1]},
        {"type": "BoxCollider2D"}]}
    ]})");
    Step(90);
    // Asserted, because the trigger check below would prove nothing about sleeping bodies if the
    // crate were still awake.
    ASSERT_FALSE(Get<Rigidbody2D>("Crate").IsAwake());
    // A static trigger moved over a sleeping body still begins a contact.
    Find("Beam").transform().SetPosition({0, 1, 0});
    // This is the 91st step, so the lift, rising at 1 unit per second, should stand at 91/60,
    // about 1.517.
    Step();
    EXPECT_EQ(JournalWith("Crate:TriggerEnter:Beam").size(), 1u);
    // A kinematic body moves by its velocity and writes its pose back.
    EXPECT_NEAR(Find("Lift").transform().position().y, 91.f / 60, 1e-4);
    // Moved from code, it goes there.
    Find("Lift").transform().SetPosition({-8, 0, 0});
    // Hands the moved transform to the body without a step, so its position can be read right
    // away.
    Physics2D::SyncTransforms();
    EXPECT_FLOAT_EQ(Get<Rigidbody2D>("Lift").position().x, -8);
}

TEST_F(PhysicsTest, MovePositionGetsThereInOneStepAndKeepsTheVelocity) {
    Load(kLift);
    Step();
    auto& lift = Get<Rigidbody2D>("Lift");
    // The move is about 1.8 units long, within the 2 units that Box2D lets a body travel in one
    // step.
    lift.MovePosition({1.5f, 1});
    lift.MoveRotation(45);
    Step();
    EXPECT_NEAR(lift.position().x, 1.5f, 1e-4);
    EXPECT_NEAR(lift.position().y, 1, 1e-4);
    EXPECT_NEAR(Find("Lift").transform().rotation(), 45, 1e-3);
    // Getting there in one step must not leave any speed behind on the body.
    EXPECT_EQ(lift.velocity(), Vector2::zero());
    // The target is used up by the step that reaches it, so a further step leaves the lift where
    // it is.
    Step();
    EXPECT_NEAR(lift.position().x, 1.5f, 1e-4);
    // Too far for one step: it jumps.
    lift.MovePosition({40, 0});
    // 40 units are far beyond Box2D's limit for one step, yet the lift arrives, again with no
    // speed left over.
    Step();
    EXPECT_NEAR(lift.position().x, 40, 1e-3);
    EXPECT_EQ(lift.velocity(), Vector2::zero());
}

TEST_F(PhysicsTest, MassForcesAndImpulses) {
    Load(kFloating);
    auto& rb = Get<Rigidbody2D>("Body");
    rb.mass = 2;
    Step();  // the mass applies at the next step
    // An impulse changes the velocity at once, by impulse / mass = 1 / 2, so it is read before any
    // step.
    rb.AddImpulse({1, 0});
    EXPECT_NEAR(rb.velocity().x, 0.5f, 1e-5);
    // A force acts over the next step instead: 12 / 2 / 60 = 0.1.
    rb.AddForce({0, 12});
    Step();
    EXPECT_NEAR(rb.velocity().y, 12.f / 2 / 60, 1e-5);
    // Angular velocity is in degrees per second, so 60 steps make a quarter turn. It holds its
    // value because the scene sets the angular drag to 0.
    rb.SetAngularVelocity(90);
    Step(60);
    EXPECT_NEAR(Find("Body").transform().rotation(), 90, 1e-3);
}

TEST_F(PhysicsTest, SettingsChangedFromCodeApplyAtTheNextStep) {
    Load(kFloating);
    auto& rb = Get<Rigidbody2D>("Body");
    Step(10);
    EXPECT_EQ(Find("Body").transform().position().y, 0);
    rb.gravityScale = 1;
    // Ten steps of full gravity drop the body by about 0.15, enough to pass the limit of 0.1.
    Step(10);
    EXPECT_LT(Find("Body").transform().position().y, -0.1f);
    rb.bodyType = RigidbodyType2D::Static;
    // One step applies the new type before the reference height is read.
    Step();
    float y = Find("Body").transform().position().y;
    Step(10);
    EXPECT_EQ(Find("Body").transform().position().y, y);
    rb.bodyType = RigidbodyType2D::Dynamic;
    rb.freezeRotation = true;
    // The spin is asked for before the step that applies the freeze, and the body still must not
    // turn.
    rb.SetAngularVelocity(90);
    Step(10);
    EXPECT_EQ(Find("Body").transform().rotation(), 0);
}

TEST_F(PhysicsTest, DeactivatedObjectsLeaveTheWorldAndComeBack) {
    Load(kBallOverGround);
    Step(120);
    GameObject& ball = Find("Ball");
    ball.SetActive(false);
    // The ground hears the exit at once; the ball is out of queries.
    EXPECT_EQ(JournalWith("Ground:CollisionExit:Ball").size(), 1u);
    // The ray may well hit the ground now, so the check is only that it does not report the ball.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}).collider ==
                 ball.GetComponent<CircleCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1}), nullptr);
    // The ground is still there but has no Rigidbody2D, so the count of 0 shows that colliders
    // alone are not counted.
    EXPECT_EQ(world->BodyCount(), 0);
    Step(30);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);  // frozen while away

    // Moved while it is out of the world; the new place must be used when it comes back.
    ball.transform().SetPosition({3, 4, 2});
    ball.SetActive(true);
    // From y=4 the ball has 3 units to fall, which takes about 0.78 seconds of the 2.
    Step(120);
    EXPECT_NEAR(ball.transform().position().x, 3, 1e-4);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);
    // One entry for each landing, before and after the absence.
    EXPECT_EQ(JournalWith("Ground:CollisionEnter:Ball").size(), 2u);
}

TEST_F(PhysicsTest, ABodyAddedLaterTakesOverAndOneRemovedLeavesItsCollidersStatic) {
    Load(R"({"format": 1, "objects": [
      {"name": "Crate", "transform": {"localPosition": [0, 3]}, "components": [
        {"type": "BoxCollider2D"}], "children": [
        {"name": "Lid", "transform": {"localPosition": [0, 0.75]}, "components": [
          {"type": "BoxCollider2D", "size": [1, 0.5]}]}]}
    ]})");
    // Without a Rigidbody2D the boxes are static, so gravity leaves the crate at exactly 3.
    Step(10);
    GameObject& crate = Find("Crate");
    EXPECT_EQ(crate.transform().position().y, 3);
    // Added to a live object, the body has to take over colliders that already exist, both the
    // crate's own and the one on its child.
    auto& rb = crate.AddComponent<Rigidbody2D>();
    // Half a second of fall is about 1.27 units, which brings the crate to roughly y=1.73.
    Step(30);
    EXPECT_LT(crate.transform().position().y, 2.5f);
    EXPECT_EQ(Get<BoxCollider2D>("Crate/Lid").attachedRigidbody(), &rb);
    // The lid rode along as part of the body.
    EXPECT_NEAR(Find("Crate/Lid").transform().position().y - crate.transform().position().y, 0.75f,
                1e-4);

    Destroy(rb);
    // The height is read after this step, by which time the removed body no longer moves the
    // crate. The following steps must leave it exactly there.
    Step();
    float y = crate.transform().position().y;
    Step(10);
    EXPECT_EQ(crate.transform().position().y, y);
    EXPECT_EQ(Get<BoxCollider2D>("Crate").attachedRigidbody(), nullptr);
    // The lid's collider is still found above the crate, so losing the body does not take the
    // colliders out of the world.
    EXPECT_TRUE(Get<BoxCollider2D>("Crate/Lid").OverlapPoint({0, y + 0.75f}));
}

TEST_F(PhysicsTest, AColliderMovedUnderAnotherBodyRidesWithThatOne) {
    Load(R"({"format": 1, "objects": [
      {"name": "Cart", "components": [{"type": "Rigidbody2D", "gravityScale": 0, "velocity": [1, 0]}],
       "children": [{"name": "Flag", "transform": {"localPosition": [0, 1]}, "components": [
         {"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true}]}]},
      {"name": "Stone", "transform": {"localPosition": [0, -10]}, "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}]}
    ]})");
    Step(60);
    auto& flag = Get<BoxCollider2D>("Cart/Flag");
    EXPECT_EQ(flag.attachedRigidbody(), &Get<Rigidbody2D>("Cart"));
    // Passing false keeps the local position (0, 1), so the flag lands at (0, -9), 1 above the
    // stone.
    Find("Cart/Flag").transform().SetParent(&Find("Stone").transform(), false);
    Step(60);
    EXPECT_EQ(flag.attachedRigidbody(), &Get<Rigidbody2D>("Stone"));
    EXPECT_TRUE(flag.OverlapPoint({0, -9}));
    // The cart has reached x=2 by now, so a flag that still rode with it would be found at (2, 1).
    EXPECT_FALSE(flag.OverlapPoint({2, 1}));
}

// The Box2D fixture a collider has (its first), or null.
const b2Fixture* FixtureOf(const Collider2D& c) {
    // Searches every fixture of every body, which is fine for these small scenes. It reads Box2D's
    // own lists, so the lookup does not bring any transform up to date.
    for (const b2Body* b = PhysicsWorld::Get().impl().world->GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (detail::ColliderOf(f) == &c) return f;
    // Reached when the collider has no fixture; callers must check before using the result.
    return nullptr;
}

// Where a box fixture's corners lie in the world: its centre and half size.
struct Placed {
    Vector2 center, half;
};
// Uses the axis-aligned bounds, so the half size is that of the box itself only when it is turned
// by a multiple of 90 degrees.
Placed PlacedBox(const b2Fixture& f) {
    b2AABB box;
    f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
    const b2Vec2 c = box.GetCenter(), e = box.GetExtents();
    // Box2D widens a polygon's bounds by its skin on each side, which is taken off again: a box 2
    // wide gives 1.01, less 0.01, and so a half width of 1.
    return {{c.x, c.y}, {e.x - b2_polygonRadius, e.y - b2_polygonRadius}};
}

// Most colliders and bodies stay as they are step after step, and the step passes over
// them after one check: whatever is changed from code, on the object or any parent, still
// reaches Box2D at the next step (read from Box2D itself, with no query in between).
TEST_F(PhysicsTest, EveryChangeFromCodeReachesTheWorldAfterQuietSteps) {
    // Each case makes one change and then checks what Box2D holds. The name labels a failure.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> check;
    };
    // Looked up at each call and not kept, since every case starts a new world and a change may
    // replace the fixture.
    auto shelf = [] { return FixtureOf(Get<BoxCollider2D>("Room/Shelves/Shelf")); };
    auto lid = [] { return FixtureOf(Get<BoxCollider2D>("Crate/Lid")); };
    auto near = [](Vector2 a, Vector2 b) { return (a - b).Magnitude() < 1e-4f; };
    // Unchanged, the shelf is centred at (3, 1) with half size (1, 0.25), and the lid at (0, 5.5).
    // Each expected value is that state with the single change applied.
    const std::vector<Case> cases = {
        {"the shelf's grandparent moved", [] { Find("Room").transform().localPosition.y = -2; },
         [&] {
             // The parent adds its own (3, 1) to the new height: -2 + 1 = -1.
             EXPECT_TRUE(near(PlacedBox(*shelf()).center, {3, -1}));
         }},
        {"its parent turned", [] { Find("Room/Shelves").transform().localRotation = 90; },
         [&] {
             // A quarter turn swaps the half width and half height.
             EXPECT_TRUE(near(PlacedBox(*shelf()).half, {0.25f, 1}));
         }},
        {"its parent scaled",
         [] {
             Find("Room/Shelves").transform().localScale = {2, 1, 1};
         },
         [&] {
             // The scale acts on x only: 1 * 2 = 2, and the height stays.
             EXPECT_TRUE(near(PlacedBox(*shelf()).half, {2, 0.25f}));
         }},
        {"the shelf moved itself",
         [] { Find("Room/Shelves/Shelf").transform().localPosition.x = 4; },
         [&] {
             // The parent's 3 plus the shelf's own 4.
             EXPECT_TRUE(near(PlacedBox(*shelf()).center, {7, 1}));
         }},
        {"its size",
         [] {
             Get<BoxCollider2D>("Room/Shelves/Shelf").size = {4, 1};
         },
         [&] {
             EXPECT_TRUE(near(PlacedBox(*shelf()).half, {2, 0.5f}));
         }},
        {"its offset",
         [] {
             Get<BoxCollider2D>("Room/Shelves/Shelf").offset = {0, 1};
         },
         [&] {
             // The offset shifts the box up by 1 while the transform stays where it was.
             EXPECT_TRUE(near(PlacedBox(*shelf()).center, {3, 2}));
         }},
        {"its friction", [] { Get<BoxCollider2D>("Room/Shelves/Shelf").friction = 0.9f; },
         [&] { EXPECT_FLOAT_EQ(shelf()->GetFriction(), 0.9f); }},
        {"its bounciness", [] { Get<BoxCollider2D>("Room/Shelves/Shelf").bounciness = 0.5f; },
         [&] { EXPECT_FLOAT_EQ(shelf()->GetRestitution(), 0.5f); }},
        {"made a trigger", [] { Get<BoxCollider2D>("Room/Shelves/Shelf").isTrigger = true; },
         [&] { EXPECT_TRUE(shelf()->IsSensor()); }},
        {"its layer", [] { Find("Room/Shelves/Shelf").layer = 8; },
         [&] { EXPECT_EQ(detail::LayerOf(shelf()), 8); }},
        {"the crate moved", [] { Find("Crate").transform().localPosition.x = -3; },
         [&] { EXPECT_FLOAT_EQ(lid()->GetBody()->GetPosition().x, -3); }},
        {"the crate's gravity", [] { Get<Rigidbody2D>("Crate").gravityScale = 0.5f; },
         [&] { EXPECT_FLOAT_EQ(lid()->GetBody()->GetGravityScale(), 0.5f); }},
        {"the crate's lid moved on it", [] { Find("Crate/Lid").transform().localPosition.y = 1; },
         [&] {
             // The crate floats at y=5 and the lid's new local height of 1 is added to it, so the
             // lid moves within a body that itself stands still.
             EXPECT_TRUE(near(PlacedBox(*lid()).center, {0, 6}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that changes do not build up from one to the next.
        Restart();
        Load(R"({"format": 1, "objects": [
          {"name": "Room", "children": [{"name": "Shelves", "transform": {"localPosition": [3, 1]},
            "children": [{"name": "Shelf", "components": [
              {"type": "BoxCollider2D", "size": [2, 0.5]}]}]}]},
          {"name": "Crate", "transform": {"localPosition": [0, 5]}, "components": [
            {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D"}],
           "children": [{"name": "Lid", "transform": {"localPosition": [0, 0.5]}, "components": [
             {"type": "BoxCollider2D", "size": [1, 0.2]}]}]}
        ]})");
        // Quiet steps first, so that the world has already found these objects unchanged when the
        // change comes.
        Step(5);
        c.change();
        // A single step, as the change has to arrive at the very next one.
        Step();
        // Asserted before the check, which dereferences both fixtures.
        ASSERT_NE(shelf(), nullptr);
        ASSERT_NE(lid(), nullptr);
        c.check();
    }
}

// MovePosition asked for while the body is out of the world still moves it at its first
// step back, even when steps ran in between.
TEST_F(PhysicsTest, AMoveAskedForOutOfTheWorldHappensAtTheFirstStepBack) {
    Load(kLift);
    Step();
    GameObject& lift = Find("Lift");
    auto& body = Get<Rigidbody2D>("Lift");
    // Inactive before the move is asked for, so the request has no body in the world to act on and
    // must be kept.
    lift.SetActive(false);
    body.MovePosition({1, 0});
    Step(3);
    // The waiting request neither moves the transform nor is lost during these three steps.
    EXPECT_EQ(lift.transform().position().x, 0);
    lift.SetActive(true);
    // The first step back carries out the kept request.
    Step();
    EXPECT_NEAR(lift.transform().position().x, 1, 1e-4);
}

}  // namespace
}  // namespace physics_test
