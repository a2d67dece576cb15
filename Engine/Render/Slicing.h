#pragma once
// 9-slice and tiled drawing of a sprite over a quad: fills a draw item's triangle list so
// the sprite's border keeps its size while the middle stretches (sliced) or repeats (tiled).

#include "Engine/Render/DrawItem.h"
#include "Engine/Render/Sprite.h"

namespace engine {

/// Fills `item.triangles` with the 3x3 slices of `sprite` over `item.corners`.
/// `pixelScale` is screen pixels per sprite pixel for the borders (1 for a UI image on an
/// unscaled canvas). Borders larger than the quad shrink evenly. The vertices are white: item.color
/// still tints them.
void BuildSliced(DrawItem& item, const Sprite& sprite, float pixelScale);

/// Fills `item.triangles` with copies of `sprite`, each `tileWidth` x `tileHeight` screen
/// pixels, from the quad's bottom-left corner; the last row and column are cut off.
/// At most 4096 tiles are drawn.
void BuildTiled(DrawItem& item, const Sprite& sprite, float tileWidth, float tileHeight);

}  // namespace engine
