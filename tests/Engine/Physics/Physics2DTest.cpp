// World queries: ray casts (closest hit, layer masks, triggers, starting inside) and
// point / area tests.

#include "Engine/Physics/Physics2D.h"

#include <gtest/gtest.h>

#include <limits>

#include "Engine/Core/Layers.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "tests/Support/PhysicsTestSupport.h"

namespace physics_test {
namespace {

using namespace engine;

// Along +x from the origin: a trigger at x=1, a box on "Near" at x=3, one on "Far" at x=6.
class RaycastTest : public PhysicsTest {
protected:
    // Layer names are registered before the scene loads, because the scene and the masks in the
    // tests refer to them by name. Along y=0 the colliders then span x 0.75 to 1.25, 2.5 to 3.5
    // and 5.5 to 6.5.
    void SetUp() override {
        PhysicsTest::SetUp();
        Layers::SetName(8, "Near");
        Layers::SetName(9, "Far");
        Load(R"({"format": 1, "objects": [
          {"name": "Mist", "transform": {"localPosition": [1, 0]}, "components": [
            {"type": "BoxCollider2D", "size": [0.5, 4], "isTrigger": true}]},
          {"name": "NearBox", "layer": "Near", "transform": {"localPosition": [3, 0]},
           "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
          {"name": "FarBox", "layer": "Far", "transform": {"localPosition": [6, 0]},
           "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                          {"type": "BoxCollider2D", "size": [1, 1]}]}
        ]})");
    }
    // A miss turns into "none" before the collider is touched, so a hit that tests false is never
    // dereferenced.
    std::string HitName(const RaycastHit2D& hit) {
        return hit ? hit.collider->gameObject().name : "none";
    }
};

TEST_F(RaycastTest, ClosestHitOnTheMaskWithinTheDistance) {
    const float inf = std::numeric_limits<float>::infinity();
    // The expected hitX is the left face of the box, its centre less half its width: 1 - 0.25 =
    // 0.75, 3 - 0.5 = 2.5 and 6 - 0.5 = 5.5. Rows that expect "none" carry 0 there, which is not
    // compared.
    struct Case {
        Vector2 origin;
        float distance;
        int mask;
        const char* expected;
        float hitX;
    } cases[] = {
        {{0, 0}, inf, Physics2D::DefaultRaycastLayers, "Mist", 0.75f},
        {{0, 0}, inf, LayerMask::GetMask({"Near", "Far"}), "NearBox", 2.5f},
        {{0, 0}, inf, LayerMask::GetMask({"Far"}), "FarBox", 5.5f},
        {{0, 0}, 10, 0, "none", 0},
        {{0, 0}, 2.4f, LayerMask::GetMask({"Near"}), "none", 0},  // stops short
        {{0, 0}, 2.6f, LayerMask::GetMask({"Near"}), "NearBox", 2.5f},
        {{0, 3}, inf, Physics2D::AllLayers, "none", 0},  // passes above everything
    };
    for (const Case& c : cases) {
        RaycastHit2D hit = Physics2D::Raycast(c.origin, {1, 0}, c.distance, c.mask);
        EXPECT_EQ(HitName(hit), c.expected) << "mask " << c.mask << " distance " << c.distance;
        // A miss has no point, distance or normal worth comparing, so the row ends here.
        if (!hit) continue;
        EXPECT_NEAR(hit.point.x, c.hitX, 1e-4);
        EXPECT_NEAR(hit.distance, c.hitX - c.origin.x, 1e-4);
        // The normal points back against the ray, out of the left face.
        EXPECT_EQ(hit.normal, Vector2(-1, 0));
        // The fraction is a share of the ray's length, so it has a value to compare only when that
        // length is finite: 2.5 / 2.6 is about 0.96.
        if (std::isfinite(c.distance)) {
            EXPECT_NEAR(hit.fraction, hit.distance / c.distance, 1e-5);
        }
    }
    // A direction of length 2 still finds the box, so callers need not normalize it. The hit also
    // leads back to the body and transform of the object.
    RaycastHit2D far = Physics2D::Raycast({0, 0}, {2, 0}, inf, LayerMask::GetMask({"Far"}));
    EXPECT_EQ(far.rigidbody.Get(), Find("FarBox").GetComponent<Rigidbody2D>());
    EXPECT_EQ(far.transform(), &Find("FarBox").transform());
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhileQueriesHitTriggers) {
    EXPECT_EQ(HitName(Physics2D::Raycast({0, 0}, {1, 0})), "Mist");
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(HitName(Physics2D::Raycast({0, 0}, {1, 0})), "NearBox");
    // The mist is the one collider around (1, 0), so the switch governs point tests as well as
    // rays.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
    Physics2D::SetQueriesHitTriggers(true);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), Find("Mist").GetComponent<Collider2D>());
}

TEST_F(RaycastTest, ARayStartingInsideAColliderHitsItAtDistanceZero) {
    // The ray starts at the centre of the near box. No face is crossed on the way in, so the point
    // is the origin itself and the normal is the reversed direction, (0, 1) for a ray going down.
    RaycastHit2D hit = Physics2D::Raycast({3, 0}, {0, -1}, 5);
    EXPECT_EQ(HitName(hit), "NearBox");
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, Vector2(3, 0));
    EXPECT_EQ(hit.normal, Vector2(0, 1));
    // With this switch off the box around the origin is passed over, and the ray goes on to the
    // next one along +x.
    Physics2D::SetQueriesStartInColliders(false);
    EXPECT_EQ(HitName(Physics2D::Raycast({3, 0}, {1, 0})), "FarBox");
}

TEST_F(RaycastTest, QueriesSeeTransformsMovedThisFrameAndSkipInactiveObjects) {
    // No step runs between the move and the ray, so the query itself has to pick up the new
    // transform.
    Find("NearBox").transform().SetPosition({3, 10, 0});
    EXPECT_EQ(HitName(Physics2D::Raycast({0, 0}, {1, 0}, 100, LayerMask::GetMask({"Near", "Far"}))),
              "FarBox");
    // The mist is 4 high and ends at y=2, so it does not block a ray at y=10.
    EXPECT_EQ(HitName(Physics2D::Raycast({0, 10}, {1, 0})), "NearBox");
    Find("FarBox").SetActive(false);
    EXPECT_EQ(HitName(Physics2D::Raycast({0, 0}, {1, 0}, 100, LayerMask::GetMask({"Far"}))),
              "none");
    // The mist still lies on this line, so the miss comes from the zero direction and not from an
    // empty scene.
    EXPECT_EQ(HitName(Physics2D::Raycast({0, 0}, {0, 0})), "none");  // no direction
}

TEST_F(RaycastTest, PointCircleAndBoxTests) {
    EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 0.4f}), Find("NearBox").GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({3.6f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, LayerMask::GetMask({"Far"})), nullptr);
    // Both boxes have a face exactly 1 away from x=4.5, at 3.5 and 5.5. A radius of 1.2 reaches
    // them and 0.8 does not, and the mask decides which one is returned.
    EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 0}, 1.2f, LayerMask::GetMask({"Near"})),
              Find("NearBox").GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 0}, 0.8f, LayerMask::GetMask({"Near"})), nullptr);
    // A long thin box turned 90 degrees reaches up to the far box from below.
    EXPECT_EQ(Physics2D::OverlapBox({6, -2}, {4, 0.2f}, 90),
              Find("FarBox").GetComponent<Collider2D>());
    // Lying flat, the box covers y from -2.1 to -1.9, well below the far box's underside at -0.5.
    // Upright, it covers y from -4 to 0 and crosses it.
    EXPECT_EQ(Physics2D::OverlapBox({6, -2}, {4, 0.2f}, 0), nullptr);
}

TEST_F(PhysicsTest, AGroundRayFromUnderTheFeetFindsTheGroundNotTheElf) {
    Layers::SetName(8, "Ground");
    Load(R"({"format": 1, "objects": [
      {"name": "Ground", "layer": "Ground", "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
      {"name": "Elf", "transform": {"localPosition": [0, 3]}, "components": [
        {"type": "Rigidbody2D", "freezeRotation": true},
        {"type": "BoxCollider2D", "size": [0.5, 1]}]}
    ]})");
    // The ray starts on the lower edge of the elf's own box, so the mask is what keeps the elf out
    // of the result.
    int ground = LayerMask::GetMask({"Ground"});
    // The position is read anew at each call, so the same probe serves in the air and after
    // landing.
    auto feetRay = [&] {
        Vector3 p = Find("Elf").transform().position();
        return Physics2D::Raycast({p.x, p.y - 0.5f}, {0, -1}, 0.1f, ground);
    };
    // The feet start at y=2.5 and the ray ends at 2.4, far above the ground's top at 0.5.
    EXPECT_FALSE(feetRay());
    // A fall of 2 units takes about 0.64 seconds, so 90 steps of 1/60 leave time to settle.
    Step(90);
    RaycastHit2D hit = feetRay();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");
    // Resting polygons keep Box2D's skin (about 0.015) between them.
    EXPECT_LE(hit.distance, 0.02f);
}

}  // namespace
}  // namespace physics_test
