/*
 * Lets the UI convert points and find the main camera through plain 2D calls, dropping the depth
 * the camera's own conversions return.
 */
#include "Engine/UI/CanvasCamera.h"

#include "Engine/Render/Camera.h"

namespace engine {

Vector2 CanvasCamera::WorldToScreen(const Camera& camera, Vector3 world) {
    Vector3 s = camera.WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vector2 CanvasCamera::ScreenToWorld(const Camera& camera, Vector2 screen) {
    Vector3 w = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y};
}

const Camera* CanvasCamera::Main() {
    return Camera::main();
}

}  // namespace engine
