#pragma once
// Backends whose texture coordinates must stay inside [0, 1] (SDL's renderer refuses any
// other value) draw tiled and scrolled pictures through this: every triangle is cut along
// the whole-number lines of its texture coordinates, so each piece lies in one repeat of the
// texture, and the piece is moved into [0, 1] the way the texture's wrap mode reads it —
// shifted by its whole part for a repeating texture, clamped for a clamped one (a clamped
// texture stretches its edge texels, and clamping a piece that lies wholly past an edge
// gives exactly that). Any range works; past `kMaxCellsPerAxis` repeats of one triangle the
// rest is drawn clamped, which only very long strips of tiny tiles would reach.

#include <vector>

#include "Engine/Render/DrawItem.h"

namespace engine {

inline constexpr int kMaxCellsPerAxis = 256;

/// Appends to `out` (three vertices per triangle) the triangles of `in` cut and moved so
/// that every texture coordinate is inside [0, 1]. Triangles already inside pass unchanged
/// (apart from clamping rounding noise).
void CutIntoTextureCells(const std::vector<Vertex>& in, WrapMode wrap, std::vector<Vertex>& out);

/// Appends to `out` the triangles of `in` cut to the rectangle [x0, x1] x [y0, y1] of
/// positions (texture coordinates and colours follow the cut). Triangles wholly inside
/// pass unchanged. SDL's software renderer reads past a texture's end when a triangle
/// reaches far beyond the target, so the backend never hands it one.
void ClipToRect(const std::vector<Vertex>& in, float x0, float y0, float x1, float y1,
                std::vector<Vertex>& out);

}  // namespace engine
