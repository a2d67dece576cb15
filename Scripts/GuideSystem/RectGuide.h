#pragma once
// RectGuide: the rectangular hole of the tutorial mask ("_SliderX", "_SliderY": its half
// width and half height in canvas units). The animated form shrinks the hole from a larger
// start onto the target in game time, so it stands still while the game is paused.

#include "Scripts/GuideSystem/GuideBase.h"

class RectGuide : public GuideBase {
public:
    void Guide(engine::Canvas& canvas, engine::RectTransform& target) override;
    void Guide(engine::Canvas& canvas, engine::RectTransform& target, float scale,
               float time) override;
    void Update() override;

private:
    friend struct RectGuideReflection;
    float width = 0, height = 0;   // the target's half extents
    float scaleW = 0, scaleH = 0;  // the animation's starting half extents
    float timer = 0;               // animation progress, 0..1
    float time = 0;                // animation length in seconds
    bool isScaling = false;
    // The material the running animation writes to (the one its Guide call wrote to).
    std::shared_ptr<engine::Material> animated_;
};
