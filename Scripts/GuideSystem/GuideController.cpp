/*
 * Connects the mask image, its two materials and the two shape components. Both Guide overloads go
 * through Prepare, which records the target, swaps the image's material and returns the shape; the
 * shape then does the drawing work. The same target decides which touches the mask lets through.
 */
#include "Scripts/GuideSystem/GuideController.h"

#include <stdexcept>

#include "Engine/Data/Reflect.h"
#include "Engine/Render/Material.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Scripts/GuideSystem/CircleGuide.h"
#include "Scripts/GuideSystem/RectGuide.h"

void GuideController::Awake() {
    mask = gameObject().GetComponent<engine::Image>();
    // Checked before cloning and before the shapes are looked up, so after this error both shape
    // references are still unset.
    if (!rectMat || !circleMat) throw std::runtime_error("材质未赋值");
    rectMat = rectMat->Clone();
    circleMat = circleMat->Clone();
    circleGuide = gameObject().GetComponent<CircleGuide>();
    rectGuide = gameObject().GetComponent<RectGuide>();
}

GuideBase* GuideController::Prepare(engine::RectTransform& guided, GuideType guideType) {
    // Set before a shape is chosen, so touches follow the new target even if Prepare returns null.
    target = &guided;
    engine::Image* image = mask.Get();
    switch (guideType) {
        case GuideType::Circle:
            // Has to happen before the shape guides, since GuideBase::Guide writes to whatever
            // material the image shows at that moment.
            if (image) image->material = circleMat;
            return circleGuide.Get();
        case GuideType::Rect:
            if (image) image->material = rectMat;
            return rectGuide.Get();
    }
    return nullptr;  // another value only moves the touch filter's target
}

void GuideController::Guide(engine::Canvas& canvas, engine::RectTransform& guided,
                            GuideType guideType) {
    if (GuideBase* shape = Prepare(guided, guideType)) shape->Guide(canvas, guided);
}

void GuideController::Guide(engine::Canvas& canvas, engine::RectTransform& guided,
                            GuideType guideType, float scale, float time) {
    if (GuideBase* shape = Prepare(guided, guideType)) shape->Guide(canvas, guided, scale, time);
}

bool GuideController::IsRaycastLocationValid(engine::Vector2 sp, const engine::Camera*) {
    engine::RectTransform* t = target.Get();
    // Until something is highlighted, the mask catches every touch.
    if (!t) return true;
    // The event camera is ignored: the test runs with a null camera, as for a screen-overlay
    // canvas.
    return !engine::RectTransformUtility::RectangleContainsScreenPoint(*t, sp, nullptr);
}

struct GuideControllerReflection {
    static void Register(engine::TypeBuilder<GuideController>& type) {
        using C = GuideController;
        type.Base<engine::Component>()
            .Field("rectMat", &C::rectMat)
            .Field("circleMat", &C::circleMat)
            .State("target", &C::target);
    }
};

ENGINE_REFLECT(GuideController) {
    GuideControllerReflection::Register(type);
}
