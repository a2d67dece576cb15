#pragma once
// ParallaxCtrl2: a background layer drawn by a UI image; it drives the image's material
// (see ParallaxLayer for the rates). The image gets a copy of its material on creation, so
// layers sharing a material file do not scroll each other.

#include <memory>

#include "Engine/Core/Ref.h"
#include "Scripts/Fundamental/ParallaxLayer.h"

namespace engine {
class Image;
}

class ParallaxCtrl2 : public ParallaxLayer {
protected:
    engine::Material* LayerMaterial() override;
    void FindDrawing() override;

private:
    engine::Ref<engine::Image> image_;
};
