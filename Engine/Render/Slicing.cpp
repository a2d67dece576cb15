/*
 * Turns a draw item's four corners into textured quads, either a 3x3 grid with fixed borders or
 * rows of repeated tiles. Positions are worked out as fractions of the quad's width and height and
 * mapped through QuadFrame, while texture coordinates are worked out apart from them and then
 * moved into the sprite's part of the texture. Both builders replace the item's triangles and
 * texture, and read its corners, which must be set before the call.
 */
#include "Engine/Render/Slicing.h"

#include <cmath>

#include "Engine/Render/QuadGrid.h"

namespace engine {
namespace {

// Cuts of one axis: the quad measures `length` px, the sprite `spritePx` px with borders
// `lo` and `hi` (sprite px) shown at `scale`.
void AxisCuts(float length, float spritePx, float lo, float hi, float scale, float cuts[4],
              float uvCuts[4]) {
    // Borders too big for the quad shrink by one factor: 80 + 80 px on a 100 px quad gives k =
    // 0.625, so 50 px each and cuts 0, 0.5, 0.5, 1. The texture cuts below keep the full border,
    // so its picture is squeezed, not cropped.
    float a = lo * scale, b = hi * scale;
    if (a + b > length && a + b > 0) {
        float k = length / (a + b);
        a *= k;
        b *= k;
    }
    // The lower limit keeps the divisions finite for a quad of zero length. For a 200 px quad, a
    // 64 px sprite and 16 px borders at scale 2, the cuts are 0.16 and 0.84 and the texture cuts
    // 0.25 and 0.75.
    float len = std::max(length, 1e-6f);
    cuts[0] = 0;
    cuts[1] = a / len;
    cuts[2] = 1 - b / len;
    cuts[3] = 1;
    float sp = std::max(spritePx, 1e-6f);
    uvCuts[0] = 0;
    uvCuts[1] = lo / sp;
    uvCuts[2] = 1 - hi / sp;
    uvCuts[3] = 1;
}

}  // namespace

void BuildSliced(DrawItem& item, const Sprite& sprite, float pixelScale) {
    item.triangles.clear();
    item.texture = sprite.texture;
    QuadFrame frame{item.corners};
    float w = Vector2::Distance(item.corners[0], item.corners[3]);
    float h = Vector2::Distance(item.corners[0], item.corners[1]);
    float sx[4], su[4], ty[4], tv[4];
    AxisCuts(w, sprite.rect.width, sprite.border.x, sprite.border.z, pixelScale, sx, su);
    AxisCuts(h, sprite.rect.height, sprite.border.y, sprite.border.w, pixelScale, ty, tv);
    Rect uv = sprite.uv();
    Mesh mesh;
    mesh.vertices.swap(item.triangles);  // the item's buffer, kept from earlier frames
    mesh.vertices.clear();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Skips slices without area: those of a border of zero, and the middle when shrunken
            // borders meet.
            if (sx[i + 1] <= sx[i] || ty[j + 1] <= ty[j]) continue;
            auto corner = [&](int a, int b) {
                return Vertex{frame.At(sx[a], ty[b]),
                              {uv.x + su[a] * uv.width, uv.y + tv[b] * uv.height},
                              Color::white()};
            };
            mesh.AddQuad(corner(i, j), corner(i, j + 1), corner(i + 1, j + 1), corner(i + 1, j));
        }
    item.triangles = std::move(mesh.vertices);
}

void BuildTiled(DrawItem& item, const Sprite& sprite, float tileWidth, float tileHeight) {
    item.triangles.clear();
    item.texture = sprite.texture;
    QuadFrame frame{item.corners};
    float w = Vector2::Distance(item.corners[0], item.corners[3]);
    float h = Vector2::Distance(item.corners[0], item.corners[1]);
    // Leaves the triangle list empty, and keeps zero out of the divisions below.
    if (tileWidth <= 0 || tileHeight <= 0 || w <= 0 || h <= 0) return;
    // A partly filled tile counts as one: 250 px with 100 px tiles gives 3. The small subtraction
    // stops rounding noise, such as 3.00001, from adding a sliver as a fourth.
    int nx = static_cast<int>(std::ceil(w / tileWidth - 1e-4f));
    int ny = static_cast<int>(std::ceil(h / tileHeight - 1e-4f));
    // Multiplied in 64 bits, as two large counts could overflow an int. Both tile sides grow by
    // the same factor, which keeps their proportions: 100 x 100 tiles give k = 1.5625 and become
    // 64 x 64.
    if (int64_t(nx) * ny > 4096) {
        float k = std::sqrt(float(int64_t(nx) * ny) / 4096.f);
        tileWidth *= k;
        tileHeight *= k;
        nx = static_cast<int>(std::ceil(w / tileWidth - 1e-4f));
        ny = static_cast<int>(std::ceil(h / tileHeight - 1e-4f));
    }
    Rect uv = sprite.uv();
    Mesh mesh;
    mesh.vertices.swap(item.triangles);  // the item's buffer, kept from earlier frames
    mesh.vertices.clear();
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            // The last tile stops at the quad's edge: at 250 px with 100 px tiles it runs from 200
            // to 250, and fu reaches only 0.5, so the picture is cut and not squeezed.
            float x0 = i * tileWidth, x1 = std::min(w, x0 + tileWidth);
            float y0 = j * tileHeight, y1 = std::min(h, y0 + tileHeight);
            auto corner = [&](float x, float y) {
                float fu = (x - i * tileWidth) / tileWidth, fv = (y - j * tileHeight) / tileHeight;
                return Vertex{frame.At(x / w, y / h),
                              {uv.x + fu * uv.width, uv.y + fv * uv.height},
                              Color::white()};
            };
            mesh.AddQuad(corner(x0, y0), corner(x0, y1), corner(x1, y1), corner(x1, y0));
        }
    item.triangles = std::move(mesh.vertices);
}

}  // namespace engine
