/*
 * Reads the target's four corners, converts them to canvas-local points, takes the middle and
 * hands it to the material on this object's image. Start insists on a material, while Guide looks
 * it up again on every call and merely skips the write if there is none.
 */
#include "Scripts/GuideSystem/GuideBase.h"

#include <stdexcept>

#include "Engine/Data/Reflect.h"
#include "Engine/Render/Material.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

namespace {
// Looked up once: the shrink writes these every frame.
const int kCenter = engine::Material::PropertyToID("_Center");
}  // namespace

std::shared_ptr<engine::Material> GuideBase::ImageMaterial() const {
    engine::Image* image = gameObject().GetComponent<engine::Image>();
    return image ? image->material : nullptr;
}

void GuideBase::Start() {
    material = ImageMaterial();
    if (!material) throw std::runtime_error("为获取到材质");
}

engine::Vector2 GuideBase::WorldToScreenPoint(engine::Canvas& canvas, engine::Vector3 world) {
    const engine::Canvas& root = canvas.rootCanvas();
    const engine::Camera* camera = root.worldCamera();
    engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, world);
    // Stays at the origin when the canvas has no rectangle to convert into.
    engine::Vector2 local{};
    if (engine::RectTransform* rect = canvas.rectTransform())
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera,
                                                                         local);
    return local;
}

void GuideBase::Guide(engine::Canvas& canvas, engine::RectTransform& guided) {
    target = &guided;
    // Fetched again because GuideController changes the image's material just before guiding; the
    // one from Start may belong to the other shape.
    material = ImageMaterial();
    engine::Vector3 corners[4];
    guided.GetWorldCorners(corners);
    for (int i = 0; i < 4; ++i) {
        engine::Vector2 p = WorldToScreenPoint(canvas, corners[i]);
        targetCorners[i] = {p.x, p.y, 0};
    }
    const auto& c = targetCorners;
    // Corners 0 and 3 share the bottom edge, 0 and 1 the left edge. With left at 100 and right at
    // 300, center.x is 100 + 200 * 0.5 = 200.
    center.x = c[0].x + (c[3].x - c[0].x) * 0.5f;
    center.y = c[0].y + (c[1].y - c[0].y) * 0.5f;
    center.z = 0;
    if (material) material->SetVector(kCenter, {center.x, center.y, 0, 0});
}

void GuideBase::Guide(engine::Canvas&, engine::RectTransform&, float, float) {}

struct GuideBaseReflection {
    static void Register(engine::TypeBuilder<GuideBase>& type) {
        type.Base<engine::Component>()
            .State("center", &GuideBase::center)
            .State("target", &GuideBase::target);
    }
};

ENGINE_REFLECT(GuideBase) {
    GuideBaseReflection::Register(type);
}
