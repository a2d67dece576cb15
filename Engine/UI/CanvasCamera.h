#pragma once
// How the UI reaches a camera: world-space canvases and their pointer tests go through the
// camera's projection between world units and screen pixels.

#include "Engine/Core/Math.h"

namespace engine {

class Camera;

struct CanvasCamera {
    /// Screen pixel (origin bottom-left) of a world point seen by `camera`.
    static Vector2 WorldToScreen(const Camera& camera, Vector3 world);
    /// World point (on the camera's z = 0 plane) under a screen pixel.
    static Vector2 ScreenToWorld(const Camera& camera, Vector2 screen);
    /// The main camera, or null when there is none.
    static const Camera* Main();
};

}  // namespace engine
