/*
 * Gives the collider its polygon shape, cleaned of duplicate points and shifted by the offset, or
 * reports why the outline cannot be used.
 */
#include "Engine/Physics/PolygonCollider2D.h"

#include <cmath>

#include "Engine/Data/Reflect.h"

namespace engine {

ENGINE_REFLECT(PolygonCollider2D) {
    type.Base<Collider2D>().Field("points", &PolygonCollider2D::points);
}

bool PolygonCollider2D::DescribeShape(LocalShape& out, std::string& problem) const {
    std::vector<Vector2> outline = geometry::RemoveDuplicates(points, 1e-4f);
    // The absolute value accepts either winding; points all on one line enclose nothing and fail.
    if (outline.size() < 3 || std::fabs(geometry::SignedArea2(outline)) < 1e-6f) {
        problem = "field 'points': needs at least 3 points enclosing an area";
        return false;
    }
    out.kind = LocalShape::Kind::Polygon;
    out.points.clear();
    for (const Vector2& p : outline) out.points.push_back(p + offset);
    return true;
}

}  // namespace engine
