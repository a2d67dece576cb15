#pragma once
// CircleGuide: the circular hole of the tutorial mask ("_Slider": its radius in canvas
// units), through the target's corners. Animated like RectGuide.

#include "Scripts/GuideSystem/GuideBase.h"

class CircleGuide : public GuideBase {
public:
    void Guide(engine::Canvas& canvas, engine::RectTransform& target) override;
    void Guide(engine::Canvas& canvas, engine::RectTransform& target, float scale,
               float time) override;
    void Update() override;

private:
    friend struct CircleGuideReflection;
    float r = 0;       // the hole's radius: the target's half diagonal
    float scaleR = 0;  // the animation's starting radius
    float timer = 0;
    float time = 0;
    bool isScaling = false;
    std::shared_ptr<engine::Material> animated_;
};
