/*
 * Draws FrameEffect's frames on a sprite renderer looked up by FindDrawing; with none found, Show
 * does nothing and the frames advance unseen.
 */
#include "Scripts/FX/EffectControl.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/SpriteRenderer.h"

void EffectControl::FindDrawing() {
    spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>();
}

void EffectControl::Show(const std::shared_ptr<engine::Sprite>& frame) {
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = frame;
}

ENGINE_REFLECT(EffectControl) {
    type.Base<FrameEffect>();
}
