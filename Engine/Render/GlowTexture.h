#pragma once
// A shared soft round dot (white, alpha falling smoothly from the centre to the edge) used by
// lights and by particles without a sprite.

#include <memory>

#include "Engine/Render/Texture.h"

namespace engine {

/// 64x64 for particles, made once.
const std::shared_ptr<Texture>& SoftDotTexture();
/// 128x128 with a longer tail, for light glows, made once.
const std::shared_ptr<Texture>& GlowTexture();

}  // namespace engine
