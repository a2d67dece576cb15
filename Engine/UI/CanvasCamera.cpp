#include "Engine/UI/CanvasCamera.h"

namespace engine {

Vector2 CanvasCamera::WorldToScreen(const Camera&, Vector3 world) {
    return {world.x, world.y};
}
Vector2 CanvasCamera::ScreenToWorld(const Camera&, Vector2 screen) {
    return screen;
}
float CanvasCamera::PixelsPerUnit(const Camera&) {
    return 1.f;
}
const Camera* CanvasCamera::Main() {
    return nullptr;
}

}  // namespace engine
