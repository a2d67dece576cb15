/*
 * Checks how local and world placement follow from each other through a parent, what reparenting
 * keeps, and that the hierarchy refuses loops. Positions are compared within 1e-4, since rotation
 * brings in rounding.
 */
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Support/EngineFixture.h"
#include "Support/Near.h"

using namespace engine;
using testing_support::EngineTest;

using testing_support::ExpectNear;

TEST_F(EngineTest, WorldPlacementComposesParentPositionRotationScale) {
    GameObject& p = GameObject::Create("p");
    p.transform().localPosition = {10, 0, 0};
    p.transform().localRotation = 90;
    p.transform().localScale = {2, 2, 1};
    GameObject& c = GameObject::Create("c", &p.transform());
    c.transform().localPosition = {1, 0, 0};
    // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by the
    // parent's (10, 0) to (10, 2).
    ExpectNear(c.transform().position(), {10, 2, 0}, 1e-4f);
    EXPECT_FLOAT_EQ(c.transform().rotation(), 90);
    ExpectNear(p.transform().InverseTransformPoint({10, 2, 0}), {1, 0, 0}, 1e-4f);
    c.transform().SetPosition({8, 0, 0});
    // The same steps backwards: (8, 0) less (10, 0) is (-2, 0), turned back it is (0, 2), and
    // halved it is (0, 1).
    ExpectNear(c.transform().localPosition, {0, 1, 0}, 1e-4f);
}

TEST_F(EngineTest, SetParentKeepsOrResetsWorldPlacement) {
    GameObject& a = GameObject::Create("a");
    a.transform().localPosition = {5, 5, 0};
    GameObject& b = GameObject::Create("b");
    b.transform().localPosition = {1, 1, 0};

    b.transform().SetParent(&a.transform(), true);
    ExpectNear(b.transform().position(), {1, 1, 0}, 1e-4f);
    ExpectNear(b.transform().localPosition, {-4, -4, 0}, 1e-4f);

    b.transform().SetParent(nullptr, true);
    b.transform().SetParent(&a.transform(), false);
    // With false the local (1, 1) is kept, so the world position moves to 5 + 1 = 6.
    ExpectNear(b.transform().localPosition, {1, 1, 0}, 1e-4f);
    ExpectNear(b.transform().position(), {6, 6, 0}, 1e-4f);
    EXPECT_EQ(&a.transform().GetChild(0), &b.transform());
    EXPECT_EQ(b.Path(), "a/b");
}

TEST_F(EngineTest, ParentingUnderItsOwnChildIsRefused) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b", &a.transform());
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(Log::Contains("cannot become a child of its own descendant"));
}
