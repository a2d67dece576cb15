#pragma once
// Splitting a draw item's quad into a grid of smaller quads: for wrapping texture offsets
// (one cell per repeat of the texture) and for effects that bend the picture.

#include <vector>

#include "Engine/Core/FunctionRef.h"
#include "Engine/Render/DrawItem.h"
#include "Engine/Render/Mesh.h"

namespace engine {

/// The quad of a draw item as a function of (s, t) in [0, 1]²: s runs from the left edge to
/// the right, t from the bottom to the top (bilinear between the four corners).
struct QuadFrame {
    std::array<Vector2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
    Vector2 At(float s, float t) const {
        Vector2 bottom = Vector2::Lerp(corners[0], corners[3], s);
        Vector2 top = Vector2::Lerp(corners[1], corners[2], s);
        return Vector2::Lerp(bottom, top, t);
    }
};

/// Appends the cells between consecutive `sCuts` x `tCuts` (each sorted, from 0 to 1) to
/// `mesh`. `vertex(s, t, cellCentreS, cellCentreT)` gives each corner; the cell centre lets
/// callers choose per-cell texture wrapping.
void AddGrid(Mesh& mesh, const std::vector<float>& sCuts, const std::vector<float>& tCuts,
             FunctionRef<Vertex(float s, float t, float cs, float ct)> vertex);

/// Evenly spaced cuts 0, 1/n, ..., 1.
std::vector<float> EvenCuts(int n);
/// The same into `cuts` (which keeps its capacity).
void EvenCuts(int n, std::vector<float>& cuts);

/// Cuts of [0, 1] where a + s * (b - a) crosses a whole number, at most `maxCells` cells
/// (beyond that the span is drawn in even cells and wraps per cell).
std::vector<float> WrapCuts(float a, float b, int maxCells = 64);
/// The same into `cuts` (which keeps its capacity).
void WrapCuts(float a, float b, std::vector<float>& cuts, int maxCells = 64);

}  // namespace engine
