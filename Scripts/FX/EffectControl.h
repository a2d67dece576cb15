#pragma once
// EffectControl: a frame-by-frame effect in the world (see FrameEffect); it draws with the
// first sprite renderer on its object or its children.

#include "Engine/Core/Ref.h"
#include "Scripts/FX/FrameEffect.h"

namespace engine {
class SpriteRenderer;
}

class EffectControl : public FrameEffect {
protected:
    void FindDrawing() override;
    void Show(const std::shared_ptr<engine::Sprite>& frame) override;

private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};
