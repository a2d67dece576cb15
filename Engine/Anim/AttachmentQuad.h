#pragma once
// Where a sprite attachment's picture lies: the four corners of its rectangle, placed by the
// attachment's matrix. Drawing code maps these to the screen.

#include <array>

#include "Engine/Anim/Affine2D.h"
#include "Engine/Core/Math.h"

namespace engine {

/// Corners of a `size` rectangle (world units, e.g. a sprite's rect / pixels per unit) whose
/// `pivot` (0..1 inside it) sits at the matrix origin, in the order bottom-left, top-left,
/// top-right, bottom-right of the picture (a mirrored matrix keeps that order).
inline std::array<Vector2, 4> AttachmentQuad(const Affine2D& world, Vector2 size, Vector2 pivot) {
    float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
    float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
    return {world.TransformPoint({left, bottom}), world.TransformPoint({left, top}),
            world.TransformPoint({right, top}), world.TransformPoint({right, bottom})};
}

}  // namespace engine
