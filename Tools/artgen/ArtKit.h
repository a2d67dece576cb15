#pragma once
// Motifs shared by several art families (suns, clouds, sparkles, drops, leaves, arcs) and
// the finishing pass every sprite gets.

#include <cstdint>
#include <optional>

#include "Painter.h"
#include "Sprite.h"

namespace artgen {

/// Applies the paper grain and wraps the canvas as a sprite.
Sprite finish(Canvas&& c, std::optional<Meta> meta = std::nullopt, float fibres = 0.03f,
              float grain = 0.015f, uint32_t seed = 5);

/// Points along a circular arc from angle a0 to a1 (radians, clockwise from +x).
std::vector<V2> arcPoints(V2 c, float r, float a0, float a1, int samples = 32);
/// A round-ended arc stroke of half thickness `w`.
Shape arc(V2 c, float r, float a0, float a1, float w);
/// A water drop pointing up, `h` tall, centred on its round bottom at `c`.
Shape dropShape(V2 c, float h);
/// A four-pointed twinkle.
Shape twinkle(V2 c, float r, float rotation = 0);
/// A leaf from `base` towards `tip`, `width` wide at its middle.
Shape leafShape(V2 base, V2 tip, float width);
/// A rounded cloud `w` wide, centred at `c`, its puffs chosen by `seed`.
Shape cloudShape(V2 c, float w, uint32_t seed);

struct SunStyle {
    bool face = true;
    bool rays = true;
    bool glow = true;
    float inkWidth = 0;  ///< 0 picks one from the radius.
    Rgba core = pal::sun;
    Rgba rayColor = pal::sunDeep;
    uint32_t seed = 3;
};
/// The game's sun: a warm disc with rounded rays and, by default, a sleepy smile.
void drawSun(Painter& p, V2 c, float r, const SunStyle& style = {});
/// A soft, slightly sketched cloud.
void drawCloud(Painter& p, V2 c, float w, uint32_t seed, float inkAlpha = 0.55f,
               Rgba tint = pal::white);
/// A smiling face: closed happy eyes, a small smile and blush, `size` across.
void drawHappyFace(Painter& p, V2 c, float size, Rgba inkColor = kInk, bool openEyes = false);
/// A little five-pointed sun star with ink.
void drawStar(Painter& p, V2 c, float r, Rgba color = pal::sun, float inkWidth = 0,
              float rotation = 0);
/// A white-gold sparkle.
void drawTwinkle(Painter& p, V2 c, float r, float alpha = 1, float rotation = 0);

}  // namespace artgen
