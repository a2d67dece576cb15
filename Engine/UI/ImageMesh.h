#pragma once
// The shapes an Image draws, as plain functions of rectangles (unit-tested on their own).
// Rectangles are in the graphic's local space; uv rectangles are normalised texture
// coordinates with the origin at the bottom-left.

#include "Engine/Core/Math.h"
#include "Engine/UI/UIMesh.h"

namespace engine {

namespace image_mesh {

/// The largest rectangle of `aspect` (width / height) inside `r`, placed by `pivot`
/// (0.5, 0.5 = centred).
Rect FitAspect(Rect r, float aspect, Vector2 pivot);

/// A stretched quad.
void Simple(UIMesh& mesh, Rect r, Rect uv, Color color);

/// A 9-slice: `border` (left, bottom, right, top) in local units keeps its size, scaled
/// down evenly when the rectangle is smaller than two borders; `uvBorder` is the same
/// border in uv units.
void Sliced(UIMesh& mesh, Rect r, Rect uv, Vector4 border, Vector4 uvBorder, bool fillCenter,
            Color color);

/// Bar fills (method 0 horizontal, 1 vertical) and clock wipes (2 = 90, 3 = 180, 4 = 360
/// degrees) showing `amount` (0..1) of the rectangle; see Image for `origin`.
void Filled(UIMesh& mesh, Rect r, Rect uv, int method, float amount, int origin, bool clockwise,
            Color color);

}  // namespace image_mesh
}  // namespace engine
