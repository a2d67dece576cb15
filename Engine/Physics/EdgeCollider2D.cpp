/*
 * Exposes the edge collider's points to reflection and describes them as shifted edges.
 */
#include "Engine/Physics/EdgeCollider2D.h"

#include "Engine/Data/Reflect.h"

namespace engine {

ENGINE_REFLECT(EdgeCollider2D) {
    type.Base<Collider2D>().Field("points", &EdgeCollider2D::points);
}

bool EdgeCollider2D::DescribeShape(LocalShape& out, std::string& problem) const {
    if (points.size() < 2) {
        problem = "field 'points': needs at least 2 points";
        return false;
    }
    out.kind = LocalShape::Kind::Edges;
    // Without this, the push_back below would extend whatever points out already held.
    out.points.clear();
    for (const Vector2& p : points) out.points.push_back(p + offset);
    return true;
}

}  // namespace engine
