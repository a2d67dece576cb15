/*
 * Builds white radial falloff textures on first request and returns the same shared object on
 * every later call; only alpha varies, so the drawing item's colour sets the tint.
 */
#include "Engine/Render/GlowTexture.h"

#include <cmath>

namespace engine {
namespace {
std::shared_ptr<Texture> MakeRadial(int size, float power) {
    auto t = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            // Corner texels lie further than 1 from the centre; uncapped, pow would get a negative
            // base and yield NaN.
            float d = std::min(1.f, std::sqrt(dx * dx + dy * dy));
            float a = std::pow(1 - d, power);
            t->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))});
        }
    return t;
}
}  // namespace

const std::shared_ptr<Texture>& SoftDotTexture() {
    static const std::shared_ptr<Texture> dot = MakeRadial(64, 1.2f);
    return dot;
}

const std::shared_ptr<Texture>& GlowTexture() {
    static const std::shared_ptr<Texture> glow = MakeRadial(128, 2.2f);
    return glow;
}

}  // namespace engine
