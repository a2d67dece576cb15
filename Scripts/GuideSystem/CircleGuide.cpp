/*
 * Sizes the mask's round hole to enclose the guided rectangle and can animate it from a scaled
 * radius to the exact one. The animated overload calls the plain one first, since it needs `r`,
 * and then arms Update, which switches itself off once the time is up.
 */
#include "Scripts/GuideSystem/CircleGuide.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/Material.h"

namespace {
// Looked up once: the shrink writes these every frame.
const int kSlider = engine::Material::PropertyToID("_Slider");
}  // namespace

void CircleGuide::Guide(engine::Canvas& canvas, engine::RectTransform& guided) {
    GuideBase::Guide(canvas, guided);
    const auto& c = targetCorners;
    float hw = (c[3].x - c[0].x) * 0.5f, hh = (c[1].y - c[0].y) * 0.5f;
    // Half the diagonal just reaches the corners: a target 60 wide and 80 high gives the square
    // root of 900 + 1600, which is 50.
    r = std::sqrt(hw * hw + hh * hh);
    if (material) material->SetFloat(kSlider, r);
}

void CircleGuide::Guide(engine::Canvas& canvas, engine::RectTransform& guided, float scale,
                        float duration) {
    Guide(canvas, guided);
    scaleR = r * scale;
    if (material) material->SetFloat(kSlider, scaleR);
    time = duration;
    isScaling = true;
    timer = 0;
    // Update writes to this stored material, so a running animation keeps its target even if
    // `material` is replaced meanwhile.
    animated_ = material;
}

void CircleGuide::Update() {
    if (!isScaling) return;
    // The timer holds the finished fraction, not seconds; a duration of zero or less jumps to 1
    // and ends at once. With `r` 50 and `scaleR` 150, a fraction of 0.25 gives a radius of 125.
    timer = time > 0 ? timer + engine::Time::deltaTime() / time : 1.f;
    if (animated_)
        animated_->SetFloat(kSlider, scaleR + (r - scaleR) * std::clamp(timer, 0.f, 1.f));
    if (timer >= 1) {
        timer = 0;
        isScaling = false;
    }
}

struct CircleGuideReflection {
    static void Register(engine::TypeBuilder<CircleGuide>& type) {
        using C = CircleGuide;
        type.Base<GuideBase>()
            .State("r", &C::r)
            .State("scaleR", &C::scaleR)
            .State("timer", &C::timer)
            .State("time", &C::time)
            .State("isScaling", &C::isScaling);
    }
};

ENGINE_REFLECT(CircleGuide) {
    CircleGuideReflection::Register(type);
}
