#pragma once
// The view one frame is drawn with: the target's size in pixels and the main camera's
// orthographic window onto the world. Drawables use it to place world things in screen
// pixels (origin bottom-left, y up).

#include "Engine/Core/Math.h"

namespace engine {

struct RenderView {
    int width = 1920;
    int height = 1080;
    /// World point at the centre of the target.
    Vector2 cameraPosition{0, 0};
    /// Half the view height in world units.
    float orthographicSize = 5;
    /// The camera's z (world depth of the eye).
    float cameraZ = -10;
    Color background = Color::black();
    /// Game time of the frame (effects that move on their own use it).
    float time = 0;

    /// Screen pixels per world unit.
    float PixelsPerUnit() const {
        return orthographicSize > 1e-6f ? height / (2.f * orthographicSize) : 1.f;
    }
    Vector2 WorldToScreen(Vector2 world) const {
        float ppu = PixelsPerUnit();
        return {(world.x - cameraPosition.x) * ppu + width * 0.5f,
                (world.y - cameraPosition.y) * ppu + height * 0.5f};
    }
    Vector2 ScreenToWorld(Vector2 screen) const {
        float ppu = PixelsPerUnit();
        return {(screen.x - width * 0.5f) / ppu + cameraPosition.x,
                (screen.y - height * 0.5f) / ppu + cameraPosition.y};
    }
    /// The world rectangle the view shows.
    Rect WorldRect() const {
        float halfH = orthographicSize, halfW = orthographicSize * width / float(height);
        return {cameraPosition.x - halfW, cameraPosition.y - halfH, 2 * halfW, 2 * halfH};
    }
};

}  // namespace engine
