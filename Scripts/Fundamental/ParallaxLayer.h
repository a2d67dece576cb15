#pragma once
// ParallaxLayer: what ParallaxCtrl (a layer drawn by a world renderer) and ParallaxCtrl2 (a
// layer drawn by a UI image) share. After all per-frame work (the camera has moved), the
// layer's object follows the camera by `transformRate` and its material's main texture
// offset becomes start + drift over game time + a camera-driven part:
//   offset = startRate + repeat(t * moveSpeed, 1) + camera * transformRate * 0.02 * followRate
// where 0.02 turns world units into texture widths (one texture width per 50 units).

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

class ParallaxLayer : public engine::Component {
public:
    /// 材质随镜头偏移量（小数百分数）,0相对世界坐标静止，1相对镜头坐标静止
    /// (how much the texture offset follows the camera: 0 still in the world, 1 still on
    /// the screen).
    engine::Vector2 followRate{0, 0};
    /// 材质初始位置修改（运行才生效）(a constant texture offset, applied while running).
    engine::Vector2 startRate{0, 0};
    /// 材质随时间平移速度 (texture drift, texture widths per second of game time).
    engine::Vector2 moveSpeed{0, 0};
    /// 对象随镜头移动量（小数百分数）(how much the object follows the camera: 1 moves with
    /// it, 0 stays put).
    engine::Vector2 transformRate{1, 1};
    /// The camera's transform: the object named "Main Camera", looked up on creation (and
    /// once more before the first frame when the camera wakes after the layer).
    engine::Ref<engine::Transform> Cam;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    /// The texture offset for game time `t` and camera position `camera`.
    engine::Vector2 TextureOffset(float t, engine::Vector2 camera) const;

protected:
    /// The material whose main texture offset is driven (found in Awake by the subclass).
    virtual engine::Material* LayerMaterial() = 0;
    /// Looks up what the layer draws with.
    virtual void FindDrawing() = 0;

private:
    friend struct ParallaxLayerReflection;
    void FindCamera();
    /// The layer's world position on creation.
    float startPointX = 0;
    float startPointY = 0;
};
