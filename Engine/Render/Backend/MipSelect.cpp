/*
 * Picks a mip level by comparing the texels a mesh covers with its area on screen, summed over its
 * triangles.
 */
#include <cmath>

#include "Engine/Render/Backend/MeshTarget.h"

namespace engine {
namespace {
float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}
}  // namespace

int MipLevelFor(const Mesh& mesh, const Texture& t) {
    if (t.filter == FilterMode::Point || (t.width() == 1 && t.height() == 1)) return 0;
    double screen = 0, texels = 0;
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        const Vertex* a = &mesh.vertices[i];
        screen += TriangleArea(a[0].position, a[1].position, a[2].position);
        texels += TriangleArea(a[0].uv, a[1].uv, a[2].uv);
    }
    // Texture coordinates run from 0 to 1 per repeat, so their area is scaled to texels.
    texels *= double(t.width()) * t.height();
    if (screen < 1 || texels <= screen * 2.5) return 0;
    // Keep at least one texel per pixel: round the linear ratio's log down.
    int level = static_cast<int>(std::floor(std::log2(std::sqrt(texels / screen))));
    return std::clamp(level, 0, 12);
}

}  // namespace engine
