#pragma once
// One line of text as a picture, for the captions drawn into sprites (the game's own
// font, WenQuanYi Micro Hei). Safe to call from the drawing threads.

#include <string>

#include "Canvas.h"

namespace artgen {

/// The text at `pixelSize` in colour `c`, bold when asked; an empty canvas (and one
/// message on stderr) when the font cannot be opened.
Canvas captionText(const std::string& utf8, int pixelSize, Rgba c, bool bold = false);

}  // namespace artgen
