#pragma once
// A circle collider of `radius` centred on `offset`. Under non-uniform scale the circle
// takes the larger of the two scale factors.

#include "Engine/Physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    bool DescribeShape(LocalShape& out, std::string& problem) const override;
    bool ShapeValuesChanged() const override { return radius != builtRadius_; }
    void RememberShapeValues() override { builtRadius_ = radius; }

private:
    float builtRadius_ = -1;
};

}  // namespace engine
