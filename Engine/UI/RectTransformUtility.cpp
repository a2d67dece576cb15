/*
 * Screen points are first brought into world space, through the camera when there is one and
 * unchanged otherwise, and then into the rectangle's local space. The calls build on each other:
 * the containment test asks for the local point, which asks for the world point, so a rectangle
 * with no usable area returns false from all three. Nothing is stored between calls, and an output
 * argument is written only on success.
 */
#include "Engine/UI/RectTransformUtility.h"

#include <cmath>

#include "Engine/UI/CanvasCamera.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    return CanvasCamera::WorldToScreen(*camera, world);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const Camera* camera,
                                                              Vector3& worldPoint) {
    Vector2 p = camera ? CanvasCamera::ScreenToWorld(*camera, screenPoint) : screenPoint;
    rect.Refresh();
    // An edge-on rectangle (zero scale on an axis) has no point under the pointer.
    Vector3 o = rect.TransformPoint({0, 0, 0});
    Vector3 ex = rect.TransformPoint({1, 0, 0}) - o;
    Vector3 ey = rect.TransformPoint({0, 1, 0}) - o;
    // The signed area that the local unit square covers on the x and y axes: scales of 2 and 3
    // give 6, a zero scale on either axis gives 0, and a mirrored rectangle gives a negative
    // value, hence the fabs.
    float det = ex.x * ey.y - ex.y * ey.x;
    if (std::fabs(det) < 1e-12f) return false;
    worldPoint = {p.x, p.y, o.z};
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const Camera* camera,
                                                              Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect.InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect.rect().Contains(local);
}

}  // namespace engine
