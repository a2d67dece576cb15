#pragma once
// The pieces of laundry: shirt, trousers, sock, towel and dress, dry or dripping wet.
// Each is drawn in its own design space from (0, 0) to its size, in pixels at 100 per
// world unit.

#include "Painter.h"

namespace artgen {

enum class ClothKind { Shirt, Trousers, Sock, Towel, Dress };

const char* clothName(ClothKind k);
V2 clothSize(ClothKind k);
/// Draws the piece; `variant` picks another colourway (backgrounds use several).
void drawCloth(Painter& p, ClothKind kind, bool wet, int variant = 0);
/// A wooden clothes peg, 28 x 56, its mouth at the bottom.
void drawPeg(Painter& p);

}  // namespace artgen
