/*
 * Measures the target's rectangle and drives the mask material's hole, either at once or as an
 * animation. The scaled Guide builds on the plain one, then arms isScaling; Update does nothing
 * until then, moves the hole in a straight line to the measured size and disarms itself at the
 * end.
 */
#include "Scripts/GuideSystem/RectGuide.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/Material.h"

namespace {
// Looked up once: the shrink writes these every frame.
const int kSliderX = engine::Material::PropertyToID("_SliderX");
const int kSliderY = engine::Material::PropertyToID("_SliderY");
}  // namespace

void RectGuide::Guide(engine::Canvas& canvas, engine::RectTransform& guided) {
    GuideBase::Guide(canvas, guided);
    const auto& c = targetCorners;
    // Corner 0 to corner 3 spans the width and corner 0 to corner 1 the height; x values of 100
    // and 300 give a half width of 100.
    width = (c[3].x - c[0].x) * 0.5f;
    height = (c[1].y - c[0].y) * 0.5f;
    if (material) {
        material->SetFloat(kSliderX, width);
        material->SetFloat(kSliderY, height);
    }
}

void RectGuide::Guide(engine::Canvas& canvas, engine::RectTransform& guided, float scale,
                      float duration) {
    // Must come first: the start size below is a multiple of the width and height measured here.
    Guide(canvas, guided);
    scaleW = width * scale;
    scaleH = height * scale;
    if (material) {
        material->SetFloat(kSliderX, scaleW);
        material->SetFloat(kSliderY, scaleH);
    }
    time = duration;
    isScaling = true;
    timer = 0;
    animated_ = material;
}

void RectGuide::Update() {
    if (!isScaling) return;
    // A zero length ends at once rather than dividing by zero.
    timer = time > 0 ? timer + engine::Time::deltaTime() / time : 1.f;
    // The last frame can push timer past 1; the clamp makes the hole land exactly on the target.
    float t = std::clamp(timer, 0.f, 1.f);
    if (animated_) {
        // With width 100 and scale 3 the start is 300, and at t 0.25 this writes 250.
        animated_->SetFloat(kSliderX, scaleW + (width - scaleW) * t);
        animated_->SetFloat(kSliderY, scaleH + (height - scaleH) * t);
    }
    if (timer >= 1) {
        timer = 0;
        isScaling = false;
    }
}

struct RectGuideReflection {
    static void Register(engine::TypeBuilder<RectGuide>& type) {
        using C = RectGuide;
        type.Base<GuideBase>()
            .State("width", &C::width)
            .State("height", &C::height)
            .State("scaleW", &C::scaleW)
            .State("scaleH", &C::scaleH)
            .State("timer", &C::timer)
            .State("time", &C::time)
            .State("isScaling", &C::isScaling);
    }
};

ENGINE_REFLECT(RectGuide) {
    RectGuideReflection::Register(type);
}
