#pragma once
// Sprite: a rectangle of a texture with a pivot, a size in world units and an optional
// 9-slice border. Loaded by path from Resources/ ("Sprites/UI/button" reads
// Resources/Sprites/UI/button.png); an optional "button.meta.json" beside the picture gives
//   {"pivot": [0.5, 0.5], "pixelsPerUnit": 100, "border": [left, bottom, right, top],
//    "rect": [x, y, width, height], "filter": "bilinear"|"point", "wrap":
//    "clamp"|"repeat"|"repeatX"}
// (rect and border in pixels, rect from the texture's bottom-left; all keys optional).

#include <memory>

#include "Engine/Core/Asset.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Texture.h"

namespace engine {

class Sprite : public Asset {
public:
    /// A sprite over `rect` of `texture` (the whole texture when rect is empty).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          Vector4 border = {});

    std::shared_ptr<Texture> texture;
    /// Pixels of the texture it shows; origin at the texture's bottom-left.
    Rect rect;
    /// The sprite's origin inside its rect, 0..1 ((0.5, 0.5) = centre, (0, 0) = bottom-left).
    Vector2 pivot{0.5f, 0.5f};
    /// Texture pixels per world unit.
    float pixelsPerUnit = 100;
    /// 9-slice insets in pixels: x = left, y = bottom, z = right, w = top. Zero = no slicing.
    Vector4 border;

    /// `rect` in normalised texture coordinates (bottom-left origin).
    Rect uv() const;
    /// Size in world units (rect / pixelsPerUnit).
    Vector2 worldSize() const;
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

/// Registers the Sprite and Texture loaders (".png", ".webp", ".jpg" under Resources/). The render
/// module does this at program start.
void RegisterSpriteLoaders();

}  // namespace engine
