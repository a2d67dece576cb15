#pragma once
// GuideBase: what the two hole shapes of the tutorial mask share. It turns the highlighted
// element's corners into the canvas's local space (origin at the canvas's pivot, the space
// the mask image is laid out in) and writes the hole's centre into the mask material.

#include <array>
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Canvas;
class Material;
class RectTransform;
}  // namespace engine

class GuideBase : public engine::Component {
public:
    /// Takes the material the mask image shows; error "为获取到材质" when it has none.
    void Start() override;

    /// Moves the hole onto `target` at once.
    virtual void Guide(engine::Canvas& canvas, engine::RectTransform& target);
    /// Opens the hole at `scale` times the target's size and shrinks it onto the target
    /// over `time` seconds of game time. Nothing in the base.
    virtual void Guide(engine::Canvas& canvas, engine::RectTransform& target, float scale,
                       float time);

    /// Despite its name, the canvas-local point of a world point: the world point seen by
    /// the canvas's camera (none for a screen-overlay canvas), then converted into the
    /// canvas rectangle's local space with the same camera.
    static engine::Vector2 WorldToScreenPoint(engine::Canvas& canvas, engine::Vector3 world);

protected:
    friend struct GuideBaseReflection;
    /// The mask material that receives this shape's properties.
    std::shared_ptr<engine::Material> material;
    /// Centre of the last target, canvas-local; z stays 0.
    engine::Vector3 center{};
    /// The last element guided to.
    engine::Ref<engine::RectTransform> target;
    /// The target's corners (bottom-left, top-left, top-right, bottom-right), canvas-local.
    std::array<engine::Vector3, 4> targetCorners{};

    /// The material the image on this object shows now (null without one).
    std::shared_ptr<engine::Material> ImageMaterial() const;
};
