#pragma once
// Landscape pieces shared by the world sprites, the screen backgrounds and the level
// pictures. All positions are in the caller's design units; sizes scale the pieces.

#include <cstdint>
#include <vector>

#include "Clothes.h"
#include "Painter.h"

namespace artgen {

enum class SkyMood { Day, Golden, Sunset, Cloudy };

/// Fills the box with the sky gradient of a mood, horizon at the bottom of the box.
void drawSky(Painter& p, Box b, SkyMood mood);

/// A band of rolling hills from x0 to x1 whose crest sits around `baseY`.
struct Hills {
    float x0 = 0, x1 = 1920;
    float baseY = 600;
    float bottom = 1100;
    float amp = 60;
    /// When > 0, the crest line repeats every `period` units (tileable layers).
    float period = 0;
    Rgba top = pal::leaf;
    Rgba low = pal::leafDeep;
    float inkWidth = 4;
    float inkAlpha = 0.8f;
    uint32_t seed = 1;
    bool rows = false;  ///< Light field rows across the slope.
    int trees = 0;      ///< Little round trees dotted along the crest.
    Rgba treeColor = pal::leafDeep;
};
/// Height of the hills' crest at x.
float hillHeight(const Hills& h, float x);
void drawHills(Painter& p, const Hills& h);

struct TreeStyle {
    Rgba leaves = pal::leaf;
    Rgba trunk = pal::wood;
    bool fruit = false;
    float inkWidth = 0;  ///< 0 picks one from the size.
};
/// A round, friendly tree standing at `base`, `h` tall.
void drawTree(Painter& p, V2 base, float h, uint32_t seed, const TreeStyle& st = {});
/// A low bush `w` wide standing at `base`, dotted with tiny flowers.
void drawBush(Painter& p, V2 base, float w, uint32_t seed, Rgba color = pal::leaf);
/// A cottage standing at `base`, `w` wide.
void drawHouse(Painter& p, V2 base, float w, uint32_t seed, Rgba roof = pal::roof);
/// A picket fence from x0 to x1 on the ground line y, posts `spacing` apart.
void drawFence(Painter& p, float x0, float x1, float y, float h, float spacing, float inkWidth);
/// A little five-petal flower.
void drawFlower(Painter& p, V2 c, float r, Rgba petals, uint32_t seed);
/// Grass blades and flowers scattered over a band of ground.
void scatterMeadow(Painter& p, Box band, int tufts, int flowers, uint32_t seed, float scale = 1);
/// A string of triangular bunting flags hanging between two points.
void drawBunting(Painter& p, V2 a, V2 b, float sag, float flag, uint32_t seed);

/// One piece of laundry on a line.
struct Hang {
    ClothKind kind;
    float t;  ///< Position along the line, 0 to 1.
    int variant = 0;
    bool wet = false;
};
/// A clothesline between two wooden poles whose feet stand on `groundY`; `k` scales the
/// laundry. Poles are left out when `poles` is false (lines tied to trees or chimneys).
void drawClothesline(Painter& p, V2 a, V2 b, float sag, float groundY, float k,
                     const std::vector<Hang>& items, bool poles = true, float inkWidth = 3);
/// Only the wooden pole of a clothesline, its top at `top`.
void drawPole(Painter& p, V2 top, float groundY, float w, float inkWidth);

/// A slow river band between the two curves, with ripples and reeds.
void drawRiver(Painter& p, float x0, float x1, float yTop, float yBottom, uint32_t seed);
/// A row of roofs and chimneys across the box (for the rooftop chapter).
void drawRooftops(Painter& p, Box b, uint32_t seed, bool evening = false);

}  // namespace artgen
