#pragma once
// An edge collider: an open chain of line segments through `points`, shifted by `offset`.
// Both sides collide; it has no area, so point tests never hit it.

#include <vector>

#include "Engine/Physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, 0.f}, {0.5f, 0.f}};

    bool DescribeShape(LocalShape& out, std::string& problem) const override;
    bool ShapeValuesChanged() const override { return points != builtPoints_; }
    void RememberShapeValues() override { builtPoints_ = points; }

private:
    std::vector<Vector2> builtPoints_;
};

}  // namespace engine
