#pragma once
// Conversions between screen pixels and UI rectangles. Screen points have their origin at
// the bottom-left corner. For screen-space canvases (camera null) UI world space is screen
// space, so these are exact inverses of the RectTransform's world placement.

#include "Engine/Core/Math.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    /// The screen pixel showing world point `world`. With no camera (screen-space canvas)
    /// that is (world.x, world.y).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    /// The point of `rect`'s local space (origin at its pivot) under `screenPoint`. False
    /// when the rectangle is edge-on (zero scale) and no point maps there.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    /// The world point of `rect`'s plane under `screenPoint`.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    /// True when `screenPoint` falls inside `rect` (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
};

}  // namespace engine
