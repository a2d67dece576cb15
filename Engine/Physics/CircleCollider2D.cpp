/*
 * Describes a circle to the physics world by its local centre and radius.
 */
#include "Engine/Physics/CircleCollider2D.h"

#include "Engine/Data/Reflect.h"

namespace engine {

ENGINE_REFLECT(CircleCollider2D) {
    type.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

bool CircleCollider2D::DescribeShape(LocalShape& out, std::string& problem) const {
    // The negated test refuses a NaN radius as well as zero and negative ones.
    if (!(radius > 0)) {
        problem = "field 'radius': must be above 0";
        return false;
    }
    out.kind = LocalShape::Kind::Circle;
    out.center = offset;
    out.radius = radius;
    return true;
}

}  // namespace engine
