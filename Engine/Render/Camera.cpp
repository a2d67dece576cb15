/*
 * Finds the main camera through the renderer and converts points between world, screen and
 * viewport space. World and screen conversions build a RenderView from the camera's present state
 * and the screen size at the time of the call. Viewport conversions to and from the world go
 * through screen pixels, so they share the same mapping and the same depth in z.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/RenderView.h"
#include "Engine/Render/Renderer.h"

namespace engine {

ENGINE_REFLECT(Camera) {
    type.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
}

Camera* Camera::main() {
    if (!Runtime::Exists()) return nullptr;
    Renderer* r = Runtime::Get().FindService<Renderer>();
    return r ? r->MainCamera() : nullptr;
}

void Camera::OnEnable() {
    Renderer::Get().RegisterCamera(*this);
}
void Camera::OnDisable() {
    // Looks the service up and skips the call when there is none, unlike OnEnable, which goes
    // straight to Renderer::Get().
    if (Renderer* r = Runtime::Get().FindService<Renderer>()) r->UnregisterCamera(*this);
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    // Converts before dividing, since integer division would turn 1920 / 1080 into 1.
    return float(Screen::width()) / float(Screen::height());
}

RenderView Camera::MakeView(int width, int height) const {
    RenderView v;
    v.width = width;
    v.height = height;
    Vector3 p = transform().position();
    v.cameraPosition = {p.x, p.y};
    v.cameraZ = p.z;
    v.orthographicSize = orthographicSize;
    v.background = backgroundColor;
    // Without a Runtime the view gets time 0, so a view can still be made.
    v.time = Runtime::Exists() ? Time::time() : 0.f;
    return v;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    RenderView v = MakeView(pixelWidth(), pixelHeight());
    Vector2 s = v.WorldToScreen({world.x, world.y});
    // Depth is relative to the camera: a camera at z -10 sees a point at z 0 at depth 10, and
    // ScreenToWorldPoint adds the -10 back.
    return {s.x, s.y, world.z - v.cameraZ};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    RenderView v = MakeView(pixelWidth(), pixelHeight());
    Vector2 w = v.ScreenToWorld({screen.x, screen.y});
    return {w.x, w.y, v.cameraZ + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z};
}

}  // namespace engine
