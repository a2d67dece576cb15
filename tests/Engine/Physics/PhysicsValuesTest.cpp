// Values on their way to Box2D: negative or infinite drags, infinite masses, positions and
// rotations used to reach Box2D's assertions and abort; zero, negative or infinite sizes,
// scales and frictions were taken without a word. Each is now one warning naming object and
// field, then a safe value, and the world keeps stepping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "tests/Support/PhysicsTestSupport.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// One row of the table. The strings are pasted unparsed into the scene's JSON, so each must be a
// valid fragment where it lands.
struct BadValue {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Starts with a comma, because it continues an object that already holds the "type" key.
    const char* body;       // Rigidbody2D fields, or "" for none
    const char* collider;   // a collider entry
    const char* transform;  // transform fields
    const char* warning;    // the one warning line must contain this
};

std::string SceneFor(const BadValue& c) {
    std::string components = "[";
    // With an empty body no Rigidbody2D is written, so the collider is tested as a static one.
    // Otherwise the entry ends in a comma, since the collider always follows: `, "drag": -1` gives
    // {"type": "Rigidbody2D", "drag": -1}, and then the collider.
    if (*c.body) components += std::string(R"({"type": "Rigidbody2D")") + c.body + "},";
    components += std::string(c.collider) + "]";
    return std::string(R"({"format": 1, "objects": [
        {"name": "Ground", "transform": {"localPosition": [0, -1, 0]},
         "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
        {"name": "Thing", "transform": {)") +
           c.transform + R"(}, "components": )" + components + "}]}";
}

}  // namespace

// Combines the running world of PhysicsTest with one table row for each test.
class BadPhysicsValues : public PhysicsTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadPhysicsValues, OneWarningNamingObjectAndFieldThenASafeValue) {
    const BadValue& c = GetParam();
    // Cleared before loading and not after, so a warning given during the load counts as well as
    // one given by a step.
    Log::Clear();
    Load(SceneFor(c));
    // Many steps, so that a warning repeated at each step would raise the count above one.
    Step(120);
    int warnings = 0;
    std::string lines;
    for (const LogLine& line : Log::Lines()) {
        lines += line.text + "\n";
        // Only lines with the expected text are counted; the others are still gathered, to be
        // shown when a check fails.
        if (line.text.find(c.warning) != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1) << lines;
    EXPECT_NE(lines.find("'Thing'"), std::string::npos) << lines;
    // Whatever was refused, the object is somewhere finite.
    Vector3 p = Find("Thing").transform().position();
    // Finite is all that is asked. A position of 3e38 is itself a finite float, so this does not
    // tell where the object was put.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
}

// The field named in the warning tells where the fault arose. A size of 0 is reported as 'size',
// but a good size under a scale of 0 is reported as 'shape', since only the product is unusable.
// In the same way 3e38 is a finite size, and times a scale of 10 it overflows a float.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPhysicsValues,
    ::testing::Values(
        BadValue{"negativeDragAborted", R"(, "drag": -1)",
                 R"({"type": "CircleCollider2D", "radius": 0.5})", R"("localPosition": [0, 2, 0])",
                 "field 'drag': -1 is out of range"},
        BadValue{"negativeAngularDragAborted", R"(, "angularDrag": -3)",
                 R"({"type": "CircleCollider2D", "radius": 0.5})", R"("localPosition": [0, 2, 0])",
                 "field 'angularDrag': -3 is out of range"},
        BadValue{"zeroMassTakenSilently", R"(, "mass": 0)",
                 R"({"type": "CircleCollider2D", "radius": 0.5})", R"("localPosition": [0, 2, 0])",
                 "field 'mass': 0 is out of range"},
        BadValue{"negativeMassTakenSilently", R"(, "mass": -2)",
                 R"({"type": "CircleCollider2D", "radius": 0.5})", R"("localPosition": [0, 2, 0])",
                 "field 'mass': -2 is out of range"},
        BadValue{"hugeGravityScale", R"(, "gravityScale": 1e30)",
                 R"({"type": "CircleCollider2D", "radius": 0.5})", R"("localPosition": [0, 2, 0])",
                 "field 'gravityScale'"},
        BadValue{"hugePositionTakenSilently", "", R"({"type": "CircleCollider2D", "radius": 0.5})",
                 R"("localPosition": [3e38, 2, 0])", "field 'position.x'"},
        BadValue{"hugeDynamicPosition", R"(, "mass": 1)",
                 R"({"type": "CircleCollider2D", "radius": 0.5})",
                 R"("localPosition": [0, -3e38, 0])", "field 'position.y'"},
        BadValue{"hugeScaleTakenSilently", "", R"({"type": "BoxCollider2D", "size": [1, 1]})",
                 R"("localScale": [3e38, 3e38, 1])", "field 'shape'"},
        BadValue{"zeroScaleTakenSilently", "", R"({"type": "BoxCollider2D", "size": [1, 1]})",
                 R"("localScale": [0, 1, 1])", "field 'shape'"},
        BadValue{"zeroScaleCircle", R"(, "mass": 1)",
                 R"({"type": "CircleCollider2D", "radius": 1})", R"("localScale": [0, 0, 1])",
                 "field 'shape'"},
        BadValue{"zeroSize", "", R"({"type": "BoxCollider2D", "size": [0, 1]})",
                 R"("localPosition": [0, 2, 0])", "field 'size'"},
        BadValue{"negativeRadius", R"(, "mass": 1)",
                 R"({"type": "CircleCollider2D", "radius": -1})", R"("localPosition": [0, 2, 0])",
                 "field 'radius'"},
        BadValue{"infiniteSizeByScale", R"(, "mass": 1)",
                 R"({"type": "BoxCollider2D", "size": [3e38, 1]})", R"("localScale": [10, 1, 1])",
                 "field 'shape'"},
        BadValue{"negativeFrictionTakenSilently", "",
                 R"({"type": "BoxCollider2D", "size": [1, 1], "friction": -0.5})",
                 R"("localPosition": [0, 2, 0])", "field 'friction': -0.5 is out of range"},
        BadValue{"negativeBounciness", R"(, "mass": 1)",
                 R"({"type": "CircleCollider2D", "radius": 0.5, "bounciness": -1})",
                 R"("localPosition": [0, 2, 0])", "field 'bounciness'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Non-finite values from code (a velocity or a force computed from a division by zero).
TEST_F(PhysicsTest, NonFiniteValuesFromCodeAreIgnoredWithOneWarning) {
    Load(R"({"format": 1, "objects": [{"name": "Ball", "transform": {"localPosition": [0, 2, 0]},
        "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]}]})");
    // One step puts the body into the world first, so the calls below act on a live body; the log
    // is then cleared of anything said before them.
    Step();
    auto& rb = Get<Rigidbody2D>("Ball");
    const float inf = std::numeric_limits<float>::infinity();
    Log::Clear();
    // Three rounds with a step in each: the same bad value, given again in a later frame, must not
    // be reported again.
    for (int i = 0; i < 3; ++i) {
        rb.SetVelocity({inf, 0});
        rb.SetAngularVelocity(std::nanf(""));
        rb.AddForce({0, -inf});
        rb.AddTorque(inf);
        rb.MovePosition({std::nanf(""), 0});
        rb.MoveRotation(inf);
        Step();
    }
    // The quotes belong to the search text, so each name is matched whole.
    for (const char* field : {"'velocity'", "'angularVelocity'", "'AddForce'", "'AddTorque'",
                              "'MovePosition'", "'MoveRotation'"})
        EXPECT_EQ(Log::Count(field), 1) << field;
    // The refused moves and forces have left no trace in the body's position.
    EXPECT_TRUE(std::isfinite(rb.position().x) && std::isfinite(rb.position().y));
    // The infinite rotation of the transform itself reads as 0.
    Find("Ball").transform().localRotation = inf;
    // The rotation was written straight to the transform's field, with no call that could refuse
    // it, so it is the step that has to notice. Three steps give one warning.
    Step(3);
    EXPECT_EQ(Log::Count("field 'rotation'"), 1);
}
