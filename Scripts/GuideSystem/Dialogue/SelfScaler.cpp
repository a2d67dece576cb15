/*
 * Runs a timer from 0 to 1 and blends linearly between the two scales with it, reversing direction
 * at each end. Awake caches the rect the scale is written to; without one, Update returns before
 * touching the timer.
 */
#include "Scripts/GuideSystem/Dialogue/SelfScaler.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/RectTransform.h"

void SelfScaler::Awake() {
    rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rectTransform)
        engine::Log::Error("SelfScaler '" + gameObject().Path() +
                           "': 未找到 RectTransform 组件，请将此脚本挂载到 UI 对象上！");
}

void SelfScaler::Update() {
    engine::RectTransform* rt = rectTransform.Get();
    if (!rt) return;
    timer += engine::Time::deltaTime() * frequency;
    // The flip causes no jump: growing ends at t = 1, and shrinking starts at 1 - 0 = 1. Any
    // overshoot past 1 is dropped.
    if (timer >= 1) {
        scalingUp = !scalingUp;
        timer = 0;
    }
    // With the default scales, a timer of 0.25 gives 0.75 on each axis while growing and 1.25
    // while shrinking.
    const float t = engine::Mathf::Clamp01(scalingUp ? timer : 1 - timer);
    rt->localScale = minScale + (maxScale - minScale) * t;
}

struct SelfScalerReflection {
    static void Register(engine::TypeBuilder<SelfScaler>& type) {
        type.Base<engine::Component>()
            .Field("minScale", &SelfScaler::minScale)
            .Field("maxScale", &SelfScaler::maxScale)
            .Field("frequency", &SelfScaler::frequency)
            .State("scalingUp", &SelfScaler::scalingUp)
            .State("timer", &SelfScaler::timer);
    }
};

ENGINE_REFLECT(SelfScaler) {
    SelfScalerReflection::Register(type);
}
