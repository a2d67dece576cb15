// Path evaluation on two, three and five points, and the closest sampled parameter.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Scripts/Model/PathProvider.h"
#include "Support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
PathProvider& MakePath(std::initializer_list<Vector3> points) {
    GameObject& g = GameObject::Create("Stick");
    g.SetActive(false);  // fill the points before the path wakes and measures itself
    auto& path = g.AddComponent<PathProvider>();
    int i = 0;
    for (Vector3 p : points) {
        GameObject& cp =
            GameObject::Create(std::string("p").append(std::to_string(i++)), &g.transform());
        cp.transform().localPosition = p;
        path.controlPoints.push_back(&cp.transform());
    }
    g.SetActive(true);
    return path;
}

void ExpectPoint(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}
}  // namespace

TEST_F(EngineTest, TwoPointPathIsAClampedSegment) {
    PathProvider& p = MakePath({{0, 0, 0}, {4, 0, 0}});
    EXPECT_FLOAT_EQ(p.length, 4);
    ExpectPoint(p.GetPathPosition(0.25f), {1, 0, 0});
    ExpectPoint(p.GetPathPosition(-0.5f), {0, 0, 0});
    ExpectPoint(p.GetPathPosition(1.5f), {4, 0, 0});
}

TEST_F(EngineTest, ThreePointPathIsABezierThatExtrapolates) {
    PathProvider& p = MakePath({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}});
    EXPECT_FLOAT_EQ(p.length, std::sqrt(5.f));
    ExpectPoint(p.GetPathPosition(0.5f), {1, 1, 0});
    ExpectPoint(p.GetPathPosition(1.2f), {2.4f, -0.96f, 0});
}

TEST_F(EngineTest, FivePointSplinePassesThroughItsPoints) {
    PathProvider& p = MakePath({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}});
    ExpectPoint(p.GetPathPosition(0), {0, 0, 0});
    ExpectPoint(p.GetPathPosition(0.5f), {2, 0, 0});
    ExpectPoint(p.GetPathPosition(1), {4, 0, 0});
    ExpectPoint(p.GetPathPosition(-0.1f), {0, 0, 0});  // before the start: the first point
}

TEST_F(EngineTest, FindClosestTSamplesAndKeepsTheEarlierTie) {
    PathProvider& p = MakePath({{0, 0, 0}, {4, 0, 0}});
    EXPECT_FLOAT_EQ(p.FindClosestT({2.2f, 1, 0}, 4), 0.5f);
    EXPECT_FLOAT_EQ(p.FindClosestT({-3, 0, 0}, 4), 0.f);
    EXPECT_FLOAT_EQ(p.FindClosestT({1.5f, 3, 0}, 4), 0.25f);  // as far from t=0.25 as t=0.5
    EXPECT_FLOAT_EQ(p.FindClosestT({3, 0, 0}, 0), 0.f);
    EXPECT_FLOAT_EQ(p.FindClosestT({3, 0, 0}, -1), 0.f);
}

TEST_F(EngineTest, FindClosestTWithNoSamplesOnASplineGivesTheStart) {
    // 0/0 is not a number: a spline of four or more points must not index a segment by it.
    PathProvider& p = MakePath({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
    EXPECT_FLOAT_EQ(p.FindClosestT({2, 0, 0}, 0), 0.f);
    EXPECT_NEAR(p.ClosestT({2, 0, 0}), 2.f / 3.f, 1e-3f);
    EXPECT_NEAR(p.ClosestT({9, 9, 0}), 1.f, 1e-3f);
}
