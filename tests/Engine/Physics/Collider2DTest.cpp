// One collider's own point test and bounds, how shapes follow scale, rotation and offsets,
// and what happens with shapes the designer got wrong.

#include "Engine/Physics/Collider2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/EdgeCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PolygonCollider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "tests/Support/PhysicsTestSupport.h"

namespace physics_test {
namespace {

using namespace engine;

// Loads small JSON scenes through the PhysicsTest fixture, changes transforms, shape fields or
// active state from code, then asks a collider for its point test, bounds or point count. Many of
// these questions come with no Step after the change, so the answer has to follow the present
// state and not the last step. The bounds test first makes the collider keep an answer, then
// checks that a change replaces it, on a fresh scene per case. Rectangles are compared as x, y,
// width and height within 1e-4, since turned and scaled shapes carry rounding error.
void ExpectRect(Rect r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-4);
    EXPECT_NEAR(r.y, y, 1e-4);
    EXPECT_NEAR(r.width, w, 1e-4);
    EXPECT_NEAR(r.height, h, 1e-4);
}

// A sun's light area: a long box turned by -30 degrees, like a slanted beam.
const char* kSun = R"({"format": 1, "objects": [
  {"name": "Sun", "transform": {"localPosition": [0, 0], "localRotation": -30}, "components": [
    {"type": "BoxCollider2D", "size": [4, 1], "isTrigger": true}]}
]})";

TEST_F(PhysicsTest, OverlapPointOfOneColliderFollowsItsTurnAndItsActiveState) {
    Load(kSun);
    auto& beam = Get<BoxCollider2D>("Sun");
    // The box reaches 2 units along its length and 0.5 across. A point 1.8 along the turned axis
    // is inside, while (1.8, 0) turned back into the box's own frame is about (1.56, 0.9), and 0.9
    // is past the 0.5 half height.
    float c = std::cos(-30 * Mathf::Deg2Rad), s = std::sin(-30 * Mathf::Deg2Rad);
    Vector2 alongBeam{1.8f * c, 1.8f * s};
    EXPECT_TRUE(beam.OverlapPoint(alongBeam));
    EXPECT_FALSE(beam.OverlapPoint({1.8f, 0}));  // inside only if it were not turned

    GameObject& sun = Find("Sun");
    sun.transform().localRotation = 0;  // turned from code, no step yet
    EXPECT_TRUE(beam.OverlapPoint({1.8f, 0}));

    // Deactivating the object takes the collider out of the world at once, so even a point within
    // its shape misses. Disabling only the component, further down, must have the same effect on
    // the point test.
    sun.SetActive(false);
    EXPECT_FALSE(beam.OverlapPoint({1.8f, 0}));
    EXPECT_FALSE(beam.IsInWorld());
    sun.SetActive(true);
    EXPECT_TRUE(beam.OverlapPoint({1.8f, 0}));  // back before any step
    beam.SetEnabled(false);
    EXPECT_FALSE(beam.OverlapPoint({1.8f, 0}));
    beam.SetEnabled(true);
    EXPECT_TRUE(beam.OverlapPoint({0, 0}));
}

TEST_F(PhysicsTest, ShapesFollowWorldScaleOffsetsAndFlips) {
    Load(R"({"format": 1, "objects": [
      {"name": "Wide", "transform": {"localPosition": [10, 0], "localScale": [2, 1, 1]},
       "components": [{"type": "BoxCollider2D", "size": [2, 1], "offset": [1, 0]}]},
      {"name": "Parent", "transform": {"localScale": [1, 3, 1]}, "children": [
        {"name": "Ball", "transform": {"localPosition": [0, 2], "localScale": [2, 1, 1]},
         "components": [{"type": "CircleCollider2D", "radius": 0.5}]}]},
      {"name": "Elf", "transform": {"localPosition": [-5, 0], "localScale": [-1, 1, 1]},
       "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                      {"type": "BoxCollider2D", "size": [1, 1], "offset": [1, 0]}]}
    ]})");
    // The offset is scaled too: 10 + 1 * 2 puts the centre at x 12, and the width of 2 becomes 4,
    // so the box spans 10 to 14. Below, the ball sits at y 2 * 3 = 6 with radius 0.5 * 3 = 1.5,
    // and the elf's centre is -5 - 1 = -6.
    ExpectRect(Get<BoxCollider2D>("Wide").bounds(), 10, -0.5f, 4, 1);
    // World scale (2, 3): the circle takes the larger factor.
    ExpectRect(Get<CircleCollider2D>("Parent/Ball").bounds(), -1.5f, 4.5f, 3, 3);
    // Facing left mirrors the offset.
    ExpectRect(Get<BoxCollider2D>("Elf").bounds(), -6.5f, -0.5f, 1, 1);
    // Turning the elf back to the right moves the centre to -5 + 1 = -4, again without a step.
    Find("Elf").transform().localScale = {1, 1, 1};
    ExpectRect(Get<BoxCollider2D>("Elf").bounds(), -4.5f, -0.5f, 1, 1);

    auto& ball = Get<CircleCollider2D>("Parent/Ball");
    Find("Parent").SetActive(false);
    // The ball goes out through its parent, not by its own switch. Its world position still counts
    // the parent's scale, hence y 6.
    ExpectRect(ball.bounds(), 0, 2 * 3, 0, 0);  // out of the world: a point at the object
}

// Every piece of clothing asks every sun for its bounds each frame, so the world keeps
// them: each change of what makes them must show at the very next ask, between steps.
TEST_F(PhysicsTest, BoundsAskedAgainShowEveryChangeAtOnce) {
    const char* scene = R"({"format": 1, "objects": [
      {"name": "Holder", "children": [
        {"name": "Sun", "transform": {"localPosition": [1, 0]},
         "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}]},
        {"name": "Carried", "transform": {"localPosition": [1, 10]},
         "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                        {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}]}]}
    ]})";
    // Both helpers look the object up again on every call, because each case reloads the scene and
    // a pointer from the case before would be stale.
    auto holder = [] { return &Find("Holder").transform(); };
    auto box = [](const char* path) { return &Get<BoxCollider2D>(std::string("Holder/") + path); };
    // The collider is a child name under Holder, and the expected rectangle is x, y, width, height
    // in world units.
    struct Case {
        const char* what;
        const char* collider;
        std::function<void()> change;
        Rect expected;
    };
    // Unchanged, Sun is centred on (1, 0) and Carried on (1, 10), giving {0, -1, 2, 2} and {0, 9,
    // 2, 2}. Sun has no body at first while Carried has a kinematic one, so holder changes are
    // tried on both kinds. Turning the holder by 90 degrees sends (1, 0) to (0, 1) and (1, 10) to
    // (-10, 1), which gives the left edges -1 and -11.
    const Case cases[] = {
        {"nothing", "Sun", [] {}, {0, -1, 2, 2}},
        {"holder moved",
         "Sun",
         [&] {
             holder()->localPosition = {5, 0, 0};
         },
         {5, -1, 2, 2}},
        {"holder moved",
         "Carried",
         [&] {
             holder()->localPosition = {5, 0, 0};
         },
         {5, 9, 2, 2}},
        {"moved itself",
         "Sun",
         [&] {
             box("Sun")->transform().localPosition = {1, 3, 0};
         },
         {0, 2, 2, 2}},
        {"holder scaled",
         "Sun",
         [&] {
             // Scaling moves the centre from x 1 to 2 and doubles the width to 4, so the left edge
             // stays at 0 and only the width shows the change.
             holder()->localScale = {2, 1, 1};
         },
         {0, -1, 4, 2}},
        {"holder scaled",
         "Carried",
         [&] {
             holder()->localScale = {2, 1, 1};
         },
         {0, 9, 4, 2}},
        {"holder turned", "Sun", [&] { holder()->localRotation = 90; }, {-1, 0, 2, 2}},
        {"holder turned", "Carried", [&] { holder()->localRotation = 90; }, {-11, 0, 2, 2}},
        {"offset",
         "Sun",
         [&] {
             box("Sun")->offset = {1, 0};
         },
         {1, -1, 2, 2}},
        {"size",
         "Sun",
         [&] {
             box("Sun")->size = {4, 2};
         },
         {-1, -1, 4, 2}},
        {"moved and back",
         "Sun",
         [&] {
             holder()->localPosition = {5, 0, 0};
             // Asking here makes the moved rectangle the kept one. Without this ask, the answer
             // kept from before the move would pass even if the return went unnoticed.
             box("Sun")->bounds();
             holder()->localPosition = {0, 0, 0};
         },
         {0, -1, 2, 2}},
        {"moved by its body",
         "Carried",
         [&] {
             // Here the step moves the object, not a transform write from code: one fixed step at
             // 6 units per second shifts the left edge from 0 by 6 times the step length.
             box("Carried")->attachedRigidbody()->SetVelocity({6, 0});
             Step(1);
         },
         {6 * Time::fixedDeltaTime(), 9, 2, 2}},
        {"left the world and came back moved",
         "Sun",
         [&] {
             GameObject& sun = box("Sun")->gameObject();
             sun.SetActive(false);
             // The holder moves while the collider is out of the world, so coming back must not
             // revive the old rectangle. The centre is now (1, 5).
             holder()->localPosition = {0, 5, 0};
             sun.SetActive(true);
         },
         {0, 4, 2, 2}},
        {"a body added above takes it over",
         "Sun",
         [&] {
             // The collider has no body until Holder gets one. The move after that must still
             // reach it, though it now belongs to a body on its parent.
             Find("Holder").AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
             holder()->localPosition = {5, 0, 0};
         },
         {5, -1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " (" + c.collider + ")");
        Restart();
        Load(scene);
        // Bind the reference only after Load, since Restart and Load replace the objects.
        BoxCollider2D& area = *box(c.collider);
        area.bounds();
        area.bounds();  // asked twice: the second answer is the kept one
        c.change();
        // The first ask must notice the change, and the second checks the answer kept after it.
        ExpectRect(area.bounds(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        ExpectRect(area.bounds(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        // Counting many points at once agrees with asking for each one.
        std::vector<Vector2> points;
        // Steps of 0.25 are exact in binary, so the loops hit their end values: 97 columns by 57
        // rows, 5529 points.
        for (float x = -12; x <= 12; x += 0.25f)
            for (float y = -2; y <= 12; y += 0.25f) points.push_back({x, y});
        // This window runs from -4 to 4 on both axes and misses the Carried boxes entirely, so a
        // count of zero is right there. The huge window below makes sure the collider does cover
        // some of the points.
        const Rect within{-4, -4, 8, 8};
        int each = 0;
        for (Vector2 p : points) each += within.Contains(p) && area.OverlapPoint(p);
        EXPECT_EQ(area.CountOverlapping(points, within), each);
        EXPECT_EQ(area.CountOverlapping(points, Rect{-100, -100, 200, 200}) > 0, true);
    }
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PhysicsTest, ConcaveAndManySidedPolygons) {
    Load(R"({"format": 1, "objects": [
      {"name": "L", "components": [{"type": "PolygonCollider2D",
        "points": [[0, 0], [3, 0], [3, 1], [1, 1], [1, 3], [0, 3]]}]},
      {"name": "Round", "transform": {"localPosition": [10, 0]}, "components": [
        {"type": "PolygonCollider2D", "points": [[1, 0], [0.81, 0.59], [0.31, 0.95],
          [-0.31, 0.95], [-0.81, 0.59], [-1, 0], [-0.81, -0.59], [-0.31, -0.95],
          [0.31, -0.95], [0.81, -0.59]]}]}
    ]})");
    // The two arms meet at the inner corner (1, 1). The point (2, 2) lies within the 3 by 3 bounds
    // but outside the outline, so bounds alone must not decide a hit.
    auto& l = Get<PolygonCollider2D>("L");
    EXPECT_TRUE(l.OverlapPoint({2.5f, 0.5f}));
    EXPECT_TRUE(l.OverlapPoint({0.5f, 2.5f}));
    EXPECT_FALSE(l.OverlapPoint({2, 2}));  // in the notch
    ExpectRect(l.bounds(), 0, 0, 3, 3);
    auto& round = Get<PolygonCollider2D>("Round");
    EXPECT_TRUE(round.OverlapPoint({10.9f, 0}));
    EXPECT_TRUE(round.OverlapPoint({10, 0.9f}));
    // The ten corners lie about 1 unit from (10, 0). This point is within the bounds but about
    // 1.27 from the centre, so it is outside.
    EXPECT_FALSE(round.OverlapPoint({10.9f, 0.9f}));
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PhysicsTest, BadShapeValuesAreOneLogLineAndFixableFromCode) {
    Load(R"({"format": 1, "objects": [
      {"name": "Flat", "components": [{"type": "BoxCollider2D", "size": [0, 1]}]},
      {"name": "Bow", "transform": {"localPosition": [5, 0]}, "components": [
        {"type": "PolygonCollider2D", "points": [[0, 0], [2, 2], [2, 0], [0, 1]]}]},
      {"name": "Line", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 1], [2, 2]]}]}
    ]})");
    // Three steps give a bad shape the chance to complain repeatedly; the counts below allow one
    // line per collider.
    Step(3);
    EXPECT_EQ(Log::Count("BoxCollider2D of 'Flat': field 'size'"), 1);
    EXPECT_EQ(Log::Count("PolygonCollider2D of 'Line': field 'points'"), 1);
    // The edge from (0, 0) to (2, 2) meets the one from (2, 0) to (0, 1) at about (0.67, 0.67).
    // The hull keeps the same four corners in an order that does not cross.
    EXPECT_EQ(Log::Count("PolygonCollider2D of 'Bow': field 'points': the outline crosses itself"),
              1);
    EXPECT_EQ(Log::Lines().size(), 3u);
    // The crossing outline falls back to its hull.
    EXPECT_TRUE(Get<PolygonCollider2D>("Bow").OverlapPoint({6.5f, 1.2f}));
    auto& flat = Get<BoxCollider2D>("Flat");
    // A box of zero width has no shape, so it misses even its own centre until the size is set.
    EXPECT_FALSE(flat.OverlapPoint({0, 0}));
    flat.size = {1, 1};
    EXPECT_TRUE(flat.OverlapPoint({0, 0}));
}

TEST_F(PhysicsTest, EdgesHoldBodiesUpButHaveNoInside) {
    Load(R"({"format": 1, "objects": [
      {"name": "Floor", "components": [{"type": "EdgeCollider2D",
        "points": [[-5, 0], [0, -1], [5, 0]]}]},
      {"name": "Ball", "transform": {"localPosition": [0, 2]}, "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.25}]}
    ]})");
    Step(120);
    // The floor is a V with slopes of 0.2, and the ball rests on both sides. Its centre is radius
    // / cos(slope angle) above the lowest point: -1 + 0.255, about -0.745.
    EXPECT_NEAR(Find("Ball").transform().position().y, -1 + 0.25f / std::cos(std::atan(0.2f)),
                0.02f);
    // Even a point exactly on the line's middle corner is not inside.
    EXPECT_FALSE(Get<EdgeCollider2D>("Floor").OverlapPoint({0, -1}));
    // At x -2.5 the ray comes down halfway along the left slope, where the floor is at y -0.5.
    RaycastHit2D hit = Physics2D::Raycast({-2.5f, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, -0.5f, 1e-4);
}

}  // namespace
}  // namespace physics_test
