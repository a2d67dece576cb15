/*
 * Connects the shared parallax logic to a UI image, whose material is replaced once during the
 * lookup and then read back on each request.
 */
#include "Scripts/Fundamental/ParallaxCtrl2.h"

#include "Engine/Data/Reflect.h"
#include "Engine/Render/Material.h"
#include "Engine/UI/Image.h"

void ParallaxCtrl2::FindDrawing() {
    engine::Image* image = GetComponent<engine::Image>();
    image_ = image;
    if (!image) return;
    // An image without a material gets a new one, so that there is an offset to drive.
    image->material =
        image->material ? image->material->Clone() : std::make_shared<engine::Material>();
}

engine::Material* ParallaxCtrl2::LayerMaterial() {
    engine::Image* image = image_.Get();
    return image ? image->material.get() : nullptr;
}

ENGINE_REFLECT(ParallaxCtrl2) {
    type.Base<ParallaxLayer>();
}
