/*
 * Connects the shared parallax logic to a sprite renderer: the renderer is stored once, its
 * material is fetched on each request, and a missing renderer yields null.
 */
#include "Scripts/Fundamental/ParallaxCtrl.h"

#include "Engine/Data/Reflect.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/SpriteRenderer.h"

void ParallaxCtrl::FindDrawing() {
    renderer_ = GetComponent<engine::SpriteRenderer>();
}

engine::Material* ParallaxCtrl::LayerMaterial() {
    engine::SpriteRenderer* r = renderer_.Get();
    if (!r) return nullptr;
    return r->material().get();  // the renderer's own copy, made on first use
}

ENGINE_REFLECT(ParallaxCtrl) {
    type.Base<ParallaxLayer>();
}
