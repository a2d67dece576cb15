#pragma once
// SpriteRenderer: draws a sprite at its object's transform in the world, sorted by sorting
// layer and order in layer. Its material may be shared with other renderers
// (`sharedMaterial`); `material()` gives this renderer its own copy to change.

#include <memory>
#include <string>

#include "Engine/Core/Bounds.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Drawable.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Component, public Drawable {
public:
    std::shared_ptr<Sprite> sprite;
    /// Multiplies the sprite's pixels.
    Color color = Color::white();
    /// Mirror the picture about the object's origin.
    bool flipX = false;
    bool flipY = false;
    /// One of SortingLayers::Names(); unknown names draw on "Default" (logged once).
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    /// Simple draws the sprite at its own size; Sliced and Tiled fill `size`.
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// World size for the Sliced and Tiled modes.
    Vector2 size{1, 1};
    /// The material as assigned; may be shared with other renderers. Null draws plainly.
    std::shared_ptr<Material> sharedMaterial;

    /// This renderer's own material: on first use a copy of `sharedMaterial` (or a new
    /// "Default" material) that replaces it; later calls return the same copy until
    /// `sharedMaterial` is assigned again.
    std::shared_ptr<Material> material();

    /// World-space box around what the renderer draws (zero size at the object's position
    /// when there is no sprite).
    Bounds bounds() const;
    /// The four corners (bottom-left, top-left, top-right, bottom-right of the picture) in
    /// world space.
    std::array<Vector3, 4> WorldCorners() const;

    void OnEnable() override;
    void OnDisable() override;
    void CollectDrawItems(DrawList& list, const RenderView& view) override;

private:
    Vector2 LocalSize() const;
    std::shared_ptr<Material> instance_;
};

}  // namespace engine
