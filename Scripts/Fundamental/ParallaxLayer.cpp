/*
 * Moves a background object with the camera while scrolling its texture at a separate rate. Awake
 * lets the subclass find its drawing component and records the starting position; LateUpdate then
 * computes position and offset afresh from the camera's current position, so rounding errors do
 * not add up over the frames. Without a camera the layer is left untouched.
 */
#include "Scripts/Fundamental/ParallaxLayer.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/Material.h"

namespace {
// v - floor(v): the drift kept within [0, 1).
float Repeat01(float v) {
    float r = v - std::floor(v);
    // A tiny negative input can round up to exactly 1: for -1e-9 the difference is 1 in float
    // precision. Returning 0 keeps the upper end excluded.
    return r >= 1.f ? 0.f : r;
}
}  // namespace

void ParallaxLayer::Awake() {
    FindDrawing();
    FindCamera();
    engine::Vector3 p = transform().position();
    startPointX = p.x;
    startPointY = p.y;
}

void ParallaxLayer::Start() {
    // Objects of the scene wake in order: a camera listed after the layer is awake now.
    if (Cam) return;
    FindCamera();
    if (!Cam)
        engine::Log::Warning(TypeName() + " '" + gameObject().Path() +
                             "': no object named \"Main Camera\"; the layer stays put");
}

void ParallaxLayer::FindCamera() {
    engine::GameObject* cam = engine::GameObject::Find("Main Camera");
    Cam = cam ? &cam->transform() : nullptr;
}

engine::Vector2 ParallaxLayer::TextureOffset(float t, engine::Vector2 camera) const {
    // Only the time drift is wrapped. With startRate 0.1, moveSpeed 0.5, t 3, camera 10,
    // transformRate 1 and followRate 0.5, one axis gives 0.1 + 0.5 + 0.1 = 0.7.
    return {
        startRate.x + Repeat01(t * moveSpeed.x) + camera.x * transformRate.x * 0.02f * followRate.x,
        startRate.y + Repeat01(t * moveSpeed.y) +
            camera.y * transformRate.y * 0.02f * followRate.y};
}

void ParallaxLayer::LateUpdate() {
    const engine::Transform* cam = Cam.Get();
    if (!cam) return;
    engine::Vector3 c = cam->position();
    if (engine::Material* m = LayerMaterial())
        m->SetMainTextureOffset(TextureOffset(engine::Time::time(), {c.x, c.y}));
    // The current position is read for its z alone, which is kept; x and y are rebuilt from the
    // start, so start 5, camera 10 and rate 0.5 give 10.
    engine::Vector3 p = transform().position();
    transform().SetPosition(
        {startPointX + c.x * transformRate.x, startPointY + c.y * transformRate.y, p.z});
}

struct ParallaxLayerReflection {
    static void Register(engine::TypeBuilder<ParallaxLayer>& type) {
        using P = ParallaxLayer;
        type.Field("followRate", &P::followRate)
            .Field("startRate", &P::startRate)
            .Field("moveSpeed", &P::moveSpeed)
            .Field("transformRate", &P::transformRate)
            .Field("Cam", &P::Cam)
            .State("startPointX", &P::startPointX)
            .State("startPointY", &P::startPointY);
    }
};

ENGINE_REFLECT(ParallaxLayer) {
    ParallaxLayerReflection::Register(type);
}
