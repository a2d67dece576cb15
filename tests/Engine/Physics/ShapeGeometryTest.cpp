// Splitting outlines into the convex pieces Box2D takes.

#include "Engine/Physics/ShapeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::geometry {
namespace {

// SignedArea2 gives twice the signed area, so the unit square in counter-clockwise order yields 2
// and counts as 1 here. The sign is kept: a piece wound clockwise would lower the sum instead of
// adding to it.
float Area(const std::vector<std::vector<Vector2>>& pieces) {
    float a = 0;
    for (auto& p : pieces) a += SignedArea2(p) / 2;
    return a;
}

TEST(ShapeGeometry, ConcaveOutlinesSplitIntoConvexPiecesCoveringTheSameArea) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        float area;
    } cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5},
        {"comb",
         {{0, 0},
          {5, 0},
          {5, 2},
          {4, 2},
          {4, 1},
          {3, 1},
          {3, 2},
          {2, 2},
          {2, 1},
          {1, 1},
          {1, 2},
          {0, 2}},
         8},
        {"square with a point on an edge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
    };
    // The expected areas come from simple rectangles: the L is 3 x 1 plus 1 x 2 = 5, the comb is 5
    // x 2 less two 1 x 1 notches = 8.
    for (const Case& c : cases) {
        std::vector<std::vector<Vector2>> pieces;
        ASSERT_TRUE(ConvexPieces(c.outline, 8, pieces)) << c.name;
        EXPECT_NEAR(Area(pieces), c.area, 1e-4) << c.name;
        for (auto& p : pieces) {
            EXPECT_LE(p.size(), 8u) << c.name;
            EXPECT_GT(SignedArea2(p), 0) << c.name << ": pieces wind counter-clockwise";
        }
    }
    std::vector<Vector2> ring;
    // Corners 30 degrees apart on the unit circle make twelve triangles of sin(30°) / 2 = 0.25
    // each, hence the total of 3 below.
    for (int i = 0; i < 12; ++i)
        ring.push_back({std::cos(i * Mathf::PI / 6), std::sin(i * Mathf::PI / 6)});
    std::vector<std::vector<Vector2>> pieces;
    ASSERT_TRUE(ConvexPieces(ring, 8, pieces));
    EXPECT_GT(pieces.size(), 1u);  // twelve corners do not fit one Box2D polygon
    EXPECT_NEAR(Area(pieces), 3.f, 1e-4);
}

TEST(ShapeGeometry, CrossingOutlinesAreRefusedAndHullsDropInnerAndRepeatedPoints) {
    std::vector<std::vector<Vector2>> pieces;
    // The first edge, along y = x, meets the third, from (2, 0) to (0, 1), at (2/3, 2/3).
    EXPECT_FALSE(ConvexPieces({{0, 0}, {2, 2}, {2, 0}, {0, 1}}, 8, pieces));
    // (1, 0) lies on the bottom edge, (1, 1) on the diagonal inside, and the last point is 0.0001
    // from (0, 2), within the 0.001 tolerance, so four corners remain.
    std::vector<Vector2> hull =
        ConvexHull({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}, {0, 2.0001f}}, 0.001f);
    EXPECT_EQ(hull.size(), 4u);
    EXPECT_GT(SignedArea2(hull), 0);
}

}  // namespace
}  // namespace engine::geometry
