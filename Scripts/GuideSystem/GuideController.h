#pragma once
// GuideController: the tutorial mask's entry point. It sits on the full-screen mask image
// with both hole shapes, puts the chosen shape's material on the image and lets it guide,
// and filters touches: one inside the highlighted element passes through to it, every other
// touch is caught by the mask.

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Graphic.h"
#include "Scripts/GuideSystem/GuideType.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class Material;
class RectTransform;
}  // namespace engine

class CircleGuide;
class GuideBase;
class RectGuide;

class GuideController : public engine::Component, public engine::ICanvasRaycastFilter {
public:
    /// The full-screen mask image on this object (found on creation).
    engine::Ref<engine::Image> mask;

    /// Finds the mask image; error "材质未赋值" when a shape material is missing (the
    /// controller then cannot guide). Each material is copied for this guide, so the hole
    /// of one level never shows through the shared resource in another.
    void Awake() override;

    void Guide(engine::Canvas& canvas, engine::RectTransform& target, GuideType guideType);
    void Guide(engine::Canvas& canvas, engine::RectTransform& target, GuideType guideType,
               float scale, float time);

    /// True (the mask catches the touch) unless `sp` lies inside the highlighted element.
    bool IsRaycastLocationValid(engine::Vector2 sp, const engine::Camera* eventCamera);
    bool IsRaycastLocationValid(engine::Vector2 screenPoint) override {
        return IsRaycastLocationValid(screenPoint, nullptr);
    }

private:
    friend struct GuideControllerReflection;
    engine::Ref<CircleGuide> circleGuide;
    engine::Ref<RectGuide> rectGuide;
    std::shared_ptr<engine::Material> rectMat;
    std::shared_ptr<engine::Material> circleMat;
    engine::Ref<engine::RectTransform> target;

    /// Puts the shape's material on the mask and returns the shape to guide with, or null.
    GuideBase* Prepare(engine::RectTransform& target, GuideType guideType);
};
