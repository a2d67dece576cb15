#pragma once
// Plain geometry for building collider shapes: a shape as a collider describes it in its
// own space, convex hulls, and splitting polygons into convex pieces Box2D accepts.

#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace engine {

/// A collider's shape in its object's local space (offset applied, before scale).
struct LocalShape {
    enum class Kind { None, Circle, Polygon, Edges };
    Kind kind = Kind::None;
    std::vector<Vector2> points;  // polygon outline, or the points of an edge chain
    Vector2 center;               // circles
    float radius = 0;             // circles
};

namespace geometry {

/// Twice the signed area (positive when counter-clockwise).
float SignedArea2(const std::vector<Vector2>& polygon);
/// Counter-clockwise convex hull; points closer than `weld` merge, collinear points drop.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points, float weld);
/// The same into `out`, with `work` as scratch (both keep their capacity; neither may be
/// `points`).
void ConvexHull(const std::vector<Vector2>& points, float weld, std::vector<Vector2>& out,
                std::vector<Vector2>& work);
/// True when the outline is convex (either winding) with no repeated points.
bool IsConvex(const std::vector<Vector2>& polygon);
/// Points with consecutive near-duplicates (and a closing duplicate) removed.
std::vector<Vector2> RemoveDuplicates(const std::vector<Vector2>& points, float weld);
/// The same into `out` (which keeps its capacity; it may not be `points`).
void RemoveDuplicates(const std::vector<Vector2>& points, float weld, std::vector<Vector2>& out);
/// Splits a simple polygon (either winding) into convex pieces of at most `maxVertices`
/// points each. False when the outline is not a simple polygon (crossing edges).
bool ConvexPieces(const std::vector<Vector2>& polygon, int maxVertices,
                  std::vector<std::vector<Vector2>>& pieces);

}  // namespace geometry
}  // namespace engine
