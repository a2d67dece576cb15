/*
 * Supplies the UI half of a frame effect: one lookup stores the image, each shown frame replaces
 * its sprite, and without an image nothing is drawn.
 */
#include "Scripts/FX/ImageEffectControl.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/Image.h"

void ImageEffectControl::FindDrawing() {
    image = gameObject().GetComponentInChildren<engine::Image>();
}

void ImageEffectControl::Show(const std::shared_ptr<engine::Sprite>& frame) {
    if (engine::Image* i = image.Get()) i->sprite = frame;
}

ENGINE_REFLECT(ImageEffectControl) {
    type.Base<FrameEffect>();
}
