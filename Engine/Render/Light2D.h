#pragma once
// Light2D: a point light drawn as a soft additive glow around its object: brighter with
// `intensity`, as wide as `radius` (world units), tinted by `color`.

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Drawable.h"

namespace engine {

class Light2D : public Component, public Drawable {
public:
    Color color{1.f, 0.95f, 0.8f, 1.f};
    /// 0 draws nothing; 1 is a clear glow; higher values saturate towards the colour.
    float intensity = 1;
    /// Radius of the glow in world units.
    float radius = 3;
    /// Lights draw over the sprites of their layer by default.
    std::string sortingLayerName = "Foreground";
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
    void CollectDrawItems(DrawList& list, const RenderView& view) override;
};

}  // namespace engine
