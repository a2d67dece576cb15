/*
 * Describes a rectangle to the physics world as a four-point polygon in local space.
 */
#include "Engine/Physics/BoxCollider2D.h"

#include "Engine/Data/Reflect.h"

namespace engine {

ENGINE_REFLECT(BoxCollider2D) {
    type.Base<Collider2D>().Field("size", &BoxCollider2D::size);
}

bool BoxCollider2D::DescribeShape(LocalShape& out, std::string& problem) const {
    // Written as a negation so that NaN sides are refused too.
    if (!(size.x > 0 && size.y > 0)) {
        problem = "field 'size': both sides must be above 0";
        return false;
    }
    Vector2 h = size * 0.5f;
    out.kind = LocalShape::Kind::Polygon;
    // Counter-clockwise from the lower left: size 2 x 1 at offset (1, 0) spans (0, -0.5) to (2,
    // 0.5).
    out.points = {offset + Vector2{-h.x, -h.y}, offset + Vector2{h.x, -h.y},
                  offset + Vector2{h.x, h.y}, offset + Vector2{-h.x, h.y}};
    return true;
}

}  // namespace engine
