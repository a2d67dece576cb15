#pragma once
// SunBehavior: a sun. Its 2D collider is the area of sunlight that dries clothes and
// charges the sun elf; it sets its rotation and initial visibility when it wakes.

#include <span>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
}  // namespace engine

class SunBehavior : public engine::Component {
public:
    /// Euler angles in degrees applied when the sun wakes (2D: only z turns the sun).
    engine::Vector3 Rotation{0, 0, -30};
    /// Whether the sun's object stays active when it wakes.
    bool startVisible = true;
    /// The visible light shape, found when the sun wakes.
    engine::Ref<engine::SpriteRenderer> objectRenderer;
    /// The area of sunlight, found when the sun wakes. None for a sun that never woke.
    engine::Ref<engine::Collider2D> col;

    // Motion and fading settings of the level data; no behaviour reads them.
    engine::Vector3 StartPosition;
    engine::Vector3 targetPosition;
    float fadeDuration = 1;
    bool SunMove = true;
    float Roundtime = 5;
    float Pausetime = 5;
    float LeftPausetime = 0;
    float alphaValue = 1;
    engine::Ref<engine::GameObject> lit;

    /// Whether the light area contains the world point. False for a hidden sun and for a
    /// sun whose collider was never found (it lights nothing).
    bool OverlapPoint(engine::Vector2 point) const;
    /// The world box around the light area; false (nothing lit) for a hidden sun or one
    /// without a collider. A quick test before OverlapPoint.
    bool LightBounds(engine::Rect& out) const;
    /// How many of `points` lie in the box `within` and in the light area (OverlapPoint
    /// for each).
    int CountLit(std::span<const engine::Vector2> points, const engine::Rect& within) const;

    void Awake() override;

private:
    void SetVisibility(bool isVisible);
};
