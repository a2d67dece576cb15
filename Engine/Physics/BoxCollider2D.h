#pragma once
// A rectangle collider of `size` centred on `offset`.

#include "Engine/Physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    bool DescribeShape(LocalShape& out, std::string& problem) const override;
    bool ShapeValuesChanged() const override { return size != builtSize_; }
    void RememberShapeValues() override { builtSize_ = size; }

private:
    Vector2 builtSize_;
};

}  // namespace engine
