#pragma once
// The software rasterizer's triangle filler: one textured, coloured triangle blended into an
// RGBA picture, restricted to a box of pixels. Each pixel's result depends only on that
// pixel, so drawing a picture in bands of rows on several threads gives the same bytes as
// drawing it in one pass.

#include <cstdint>

#include "Engine/Render/DrawItem.h"

namespace engine {

/// The picture drawn into: RGBA bytes, top row first.
struct RasterFrame {
    uint8_t* pixels = nullptr;
    int width = 0, height = 0;
};

/// A half-open box of pixels in row space (row 0 = top): [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// Draws the triangle a-b-c (screen positions, origin bottom-left) with `texture` sampled as
/// its filter and wrap modes say, times the vertex colours, blended by `blend`, into the
/// pixels of `frame` inside `box`. A pixel on an edge two triangles share is drawn by one.
void RasterTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture& texture,
                    BlendMode blend, PixelBox box, RasterFrame frame);

}  // namespace engine
