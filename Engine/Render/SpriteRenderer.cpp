/*
 * Turns a sprite component into one draw item per collected frame. While enabled it is registered
 * with the Renderer, which calls CollectDrawItems(); that places the corners in the world through
 * the transform, converts them to screen pixels and, for the sliced and tiled modes, adds
 * triangles or repeating texture coordinates. Sizes of borders and tiles are worked out in screen
 * pixels, so they follow both the view's zoom and the object's scale.
 */
#include "Engine/Render/SpriteRenderer.h"

#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/DrawItem.h"
#include "Engine/Render/RenderView.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Slicing.h"
#include "Engine/Render/SortingLayers.h"

ENGINE_ENUM_NAMES(engine::SpriteDrawMode, "Simple", "Sliced", "Tiled");

namespace engine {

ENGINE_REFLECT(SpriteRenderer) {
    // The data field "material" is bound to sharedMaterial, so the private copy made by material()
    // is reached through it once it has replaced the shared one.
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size)
        .Field("material", &SpriteRenderer::sharedMaterial);
}

std::shared_ptr<Material> SpriteRenderer::material() {
    // The copy counts as this renderer's own only while sharedMaterial still points to it.
    // Assigning another material makes the next call clone that one, and changes made to the old
    // copy are not carried over.
    if (!instance_ || sharedMaterial != instance_) {
        instance_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
        sharedMaterial = instance_;
    }
    return instance_;
}

void SpriteRenderer::OnEnable() {
    Renderer::Get().Register(*this);
}

void SpriteRenderer::OnDisable() {
    // Looks the renderer up instead of using Get(), which would create one just to unregister from
    // it.
    if (Renderer* r = Runtime::Get().FindService<Renderer>()) r->Unregister(*this);
}

Vector2 SpriteRenderer::LocalSize() const {
    if (drawMode != SpriteDrawMode::Simple) return size;
    return sprite ? sprite->worldSize() : Vector2{};
}

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    Vector2 s = LocalSize();
    Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
    // The pivot is the local origin: a width of 2 with pivot 0.5 spans -1 to 1, and with pivot 0
    // it spans 0 to 2. Flipping negates both ends, giving 0 to -2, so the picture mirrors about
    // the origin and the corner order still follows the picture.
    float x0 = -pivot.x * s.x, x1 = (1 - pivot.x) * s.x;
    float y0 = -pivot.y * s.y, y1 = (1 - pivot.y) * s.y;
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    const Transform& t = transform();
    return {t.TransformPoint({x0, y0, 0}), t.TransformPoint({x0, y1, 0}),
            t.TransformPoint({x1, y1, 0}), t.TransformPoint({x1, y0, 0})};
}

Bounds SpriteRenderer::bounds() const {
    Vector3 p = transform().position();
    if (!sprite) return {p, {}};
    auto c = WorldCorners();
    Bounds b{c[0], {}};
    // Takes in all four corners, as a rotated sprite's box is not given by two opposite ones.
    for (int i = 1; i < 4; ++i) b.Encapsulate(c[i]);
    b.center.z = p.z;
    b.size.z = 0;
    return b;
}

void SpriteRenderer::CollectDrawItems(DrawList& list, const RenderView& view) {
    // Returns before the layer lookup, so an invisible renderer adds no item and logs no unknown
    // layer.
    if (!sprite || color.a <= 0) return;
    int layer = SortingLayers::IndexOrDefault(
        sortingLayerName, [&] { return "SpriteRenderer of '" + gameObject().Path() + "'"; });
    auto c = WorldCorners();
    DrawItem& item = list.AddWorld(layer, sortingOrder, transform().position().z);
    for (int i = 0; i < 4; ++i) item.corners[i] = view.WorldToScreen({c[i].x, c[i].y});
    item.texture = sprite->texture;
    item.uv = sprite->uv();
    item.color = color;
    item.material = sharedMaterial;
    // A sliced sprite without borders skips this and stays one quad stretched over `size`.
    if (drawMode == SpriteDrawMode::Sliced && sprite->HasBorder()) {
        Vector3 scale = transform().lossyScale();
        float pixelScale = view.PixelsPerUnit() / sprite->pixelsPerUnit * std::fabs(scale.x);
        BuildSliced(item, *sprite, pixelScale);
    } else if (drawMode == SpriteDrawMode::Tiled) {
        Vector3 scale = transform().lossyScale();
        Vector2 tile = sprite->worldSize() * view.PixelsPerUnit();
        // A negative scale mirrors the object, but a tile's size must stay positive.
        float tileWidth = tile.x * std::fabs(scale.x), tileHeight = tile.y * std::fabs(scale.y);
        float w = Vector2::Distance(item.corners[0], item.corners[3]);
        float h = Vector2::Distance(item.corners[0], item.corners[1]);
        WrapMode wrap = sprite->texture->wrap;
        // One wrapped quad needs a texture that repeats in each direction the tiles do. With
        // repeat across only, the quad may be at most one tile high, with a little room for
        // rounding. A 500 x 100 px quad with 200 x 100 px tiles then gets texture coordinates 2.5
        // wide and 1 high.
        bool wraps = RepeatsUp(wrap) || (RepeatsAcross(wrap) && h <= tileHeight * 1.0001f);
        // Wrapping repeats the whole texture, so a sprite showing only part of one has to be built
        // tile by tile.
        if (wraps && sprite->uv() == Rect{0, 0, 1, 1} && tileWidth > 0 && tileHeight > 0) {
            // One quad whose texture coordinates span the repeats: the material's texture
            // offset then scrolls it (parallax layers), and the mesh builder cuts it at each
            // repeat, so every backend gets coordinates within [0, 1].
            item.uv = {0, 0, w / tileWidth, h / tileHeight};
        } else {
            BuildTiled(item, *sprite, tileWidth, tileHeight);
        }
    }
}

}  // namespace engine
