#pragma once
// A polygon collider: one closed outline of `points` (either winding), shifted by `offset`.
// Concave outlines are split into convex pieces; the outline must not cross itself.

#include <vector>

#include "Engine/Physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    bool DescribeShape(LocalShape& out, std::string& problem) const override;
    bool ShapeValuesChanged() const override { return points != builtPoints_; }
    void RememberShapeValues() override { builtPoints_ = points; }

private:
    std::vector<Vector2> builtPoints_;
};

}  // namespace engine
