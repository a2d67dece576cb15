#pragma once
// ImageEffectControl: a frame-by-frame effect in the UI (see FrameEffect); it draws with the
// first image on its object or its children.

#include "Engine/Core/Ref.h"
#include "Scripts/FX/FrameEffect.h"

namespace engine {
class Image;
}

class ImageEffectControl : public FrameEffect {
protected:
    void FindDrawing() override;
    void Show(const std::shared_ptr<engine::Sprite>& frame) override;

private:
    engine::Ref<engine::Image> image;
};
