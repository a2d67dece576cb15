#pragma once
// A 2x3 affine matrix for 2D poses: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// Bones, attachments and the drawing code of skeletons pass these around.

#include <cmath>

#include "Engine/Core/Math.h"

namespace engine {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Translation, rotation (degrees, counter-clockwise) and scale, applied scale first.
    static Affine2D FromTRS(float x, float y, float rotationDegrees, float scaleX, float scaleY) {
        float r = rotationDegrees * Mathf::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }
    static constexpr Affine2D Identity() { return {}; }

    /// This matrix applied after `o` (this * o): maps o's local space through this one.
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vector2 TransformPoint(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    constexpr Vector2 TransformVector(Vector2 v) const {
        return {a * v.x + c * v.y, b * v.x + d * v.y};
    }
    constexpr Vector2 Translation() const { return {tx, ty}; }
    /// Rotation of the x axis, in degrees.
    float Rotation() const { return std::atan2(b, a) * Mathf::Rad2Deg; }
    constexpr float Determinant() const { return a * d - b * c; }
};

}  // namespace engine
