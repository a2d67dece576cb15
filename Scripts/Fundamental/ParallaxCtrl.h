#pragma once
// ParallaxCtrl: a background layer drawn by a sprite renderer in the world; it drives the
// renderer's own material instance (see ParallaxLayer for the rates).

#include "Engine/Core/Ref.h"
#include "Scripts/Fundamental/ParallaxLayer.h"

namespace engine {
class SpriteRenderer;
}

class ParallaxCtrl : public ParallaxLayer {
protected:
    engine::Material* LayerMaterial() override;
    void FindDrawing() override;

private:
    engine::Ref<engine::SpriteRenderer> renderer_;
};
