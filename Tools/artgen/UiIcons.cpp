// Button glyphs: cream shapes with a brown ink outline and a soft drop shadow, so they
// read on the yellow buttons and on the parchment panels alike.

#include "ArtKit.h"

namespace artgen {
namespace {

// Draws 128 by 128 button glyphs and queues them as named sprite jobs. Plain shape functions build
// one Shape each out of unions, cuts and growth; icon() paints that shape through drawGlyph and
// finishes it into a Sprite. The lock, star and sun have their own sprite functions because they
// need another seed, extra highlights or the shared sun drawing. The shape coordinates are mostly
// literal pixels with y growing downwards, so changing kSize alone would not rescale the artwork.
constexpr int kSize = 128;
constexpr float kGlyphInk = 7;
const V2 kC{64, 64};

// Layers go from back to front: the ink comes last so that the outline covers the edge of the
// fill. The caller's shape must be one finished union, since the outline follows its combined
// edge, holes included.
void drawGlyph(Painter& p, const Shape& s, Rgba fill = pal::cream, uint32_t seed = 71) {
    p.shadow(s, {2, 5}, 4, withAlpha(pal::inkDark, 0.35f));
    p.body(s, fill,
           {.highlight = 0.25f, .shadow = 0.3f, .rim = 8, .gradient = 0.06f, .seed = seed});
    p.ink(s, kGlyphInk, kInk, seed);
}

Sprite icon(const Shape& s, Rgba fill = pal::cream) {
    Canvas c(kSize, kSize);
    Painter p(c);
    drawGlyph(p, s, fill);
    return finish(std::move(c), pivotAtPixel(c, kC), 0.015f, 0.008f);
}

Shape gear() {
    Shape s = circle(kC, 33);
    for (int i = 0; i < 8; ++i) {
        // The tooth spans y 12 to 40 while the disc starts at y 31, so 9 px overlap and no gap
        // opens when the copies turn in 45 degree steps.
        Shape tooth = roundRect({kC.x - 10, kC.y - 52}, {kC.x + 10, kC.y - 24}, 6);
        s = s | tooth.rotated(i * kPi / 4, kC);
    }
    // The hole is cut after growing, which keeps its radius at exactly 13; growing afterwards
    // would shrink it.
    return s.grown(1) - circle(kC, 13);
}

Shape pauseBars() {
    return roundRect({36, 30}, {57, 98}, 9) | roundRect({71, 30}, {92, 98}, 9);
}

Shape arrow(bool right) {
    // A chunky arrow drawn pointing left, mirrored for "next".
    auto mx = [&](V2 v) { return right ? V2{128 - v.x, v.y} : v; };
    Shape head = polygon({mx({30, 64}), mx({62, 33}), mx({62, 95})}).grown(6);
    // The shaft limits are the mirrored pair by hand: 128 - 102 = 26 and 128 - 54 = 74. It runs 8
    // px into the head, so the two merge into one outline.
    Shape shaft = roundRect({right ? 26.0f : 54.0f, 52}, {right ? 74.0f : 102.0f, 76}, 10);
    return head | shaft;
}

Shape cross() {
    return capsule({38, 38}, {90, 90}, 12) | capsule({90, 38}, {38, 90}, 12);
}

Shape playTriangle() {
    return polygon({{46, 34}, {46, 94}, {96, 64}}).grown(7);
}

Shape restartArrow() {
    V2 c{64, 67};
    // The arc sweeps 270 degrees, from -48 to 222, and leaves a quarter turn open for the arrow
    // head.
    float r = 31, a0 = deg(-48), a1 = deg(222);
    Shape ring = arc(c, r, a0, a1, 10);
    V2 end = c + fromAngle(a0) * r;
    V2 radial = fromAngle(a0);
    // Perpendicular to the radius and towards smaller angles, so the head points into the gap,
    // away from the arc that starts here.
    V2 tangent{std::sin(a0), -std::cos(a0)};
    Shape head = polygon({end + tangent * 13, end + radial * 17 - tangent * 7,
                          end - radial * 17 - tangent * 7})
                     .grown(4);
    return ring | head;
}

Shape skipGlyph() {
    Shape a = polygon({{24, 38}, {24, 90}, {60, 64}}).grown(6);
    Shape b = polygon({{58, 38}, {58, 90}, {94, 64}}).grown(6);
    return a | b | roundRect({94, 34}, {110, 94}, 7);
}

Shape house() {
    Shape roof = polygon({{64, 22}, {112, 62}, {16, 62}}).grown(5);
    Shape walls = roundRect({30, 52}, {98, 104}, 8);
    Shape chimney = roundRect({84, 26}, {98, 52}, 4);
    Shape door = roundRect({55, 74}, {73, 106}, 8);
    // The door is cut last, through roof and walls together, so it stays transparent. Its bottom
    // at y 106 passes the wall's 104, which leaves the doorway open below.
    return (roof | walls | chimney) - door;
}

Shape lock() {
    // The half ring ends at (42, 50) and (86, 50), where the two legs take over and run down to y
    // 62, inside the body that begins at y 56.
    Shape shackle = arc({64, 50}, 22, deg(180), deg(360), 8) | capsule({42, 50}, {42, 62}, 8) |
                    capsule({86, 50}, {86, 62}, 8);
    Shape body = roundRect({28, 56}, {100, 108}, 14);
    Shape keyhole = circle({64, 76}, 8) | taperedCapsule({64, 78}, {64, 94}, 5, 4);
    return (shackle | body) - keyhole;
}

/// A light bulb with a screw base: the tips button.
Shape bulb() {
    Shape glass = circle({64, 52}, 30) | roundRect({48, 60}, {80, 88}, 10);
    Shape base = roundRect({50, 88}, {78, 100}, 5) | roundRect({54, 100}, {74, 110}, 5);
    Shape filament = arc({64, 60}, 9, deg(200), deg(340), 3.5f);
    // The thin strip at y 98 to 101 cuts a groove across the joint of the two base pieces at y
    // 100.
    return (glass | base) - filament - roundRect({48, 98}, {80, 101}, 1);
}

/// A loudspeaker with two sound waves: the sound settings button.
Shape speaker() {
    Shape box = roundRect({18, 48}, {42, 80}, 6);
    Shape cone = polygon({{36, 50}, {66, 26}, {66, 102}, {36, 78}}).grown(5);
    Shape waves = arc({66, 64}, 24, deg(-45), deg(45), 6) | arc({66, 64}, 42, deg(-42), deg(42), 6);
    return box | cone | waves;
}

Sprite lockIcon() {
    Canvas c(kSize, kSize);
    Painter p(c);
    drawGlyph(p, lock(), pal::sunDeep, 77);
    return finish(std::move(c), pivotAtPixel(c, kC), 0.015f, 0.008f);
}

Sprite starIcon() {
    Canvas c(kSize, kSize);
    Painter p(c);
    Shape s = star({64, 68}, 5, 54, 25).grown(6);
    p.shadow(s, {2, 5}, 4, withAlpha(pal::inkDark, 0.35f));
    p.body(s, pal::sun, {.highlight = 0.55f, .shadow = 0.3f, .rim = 12});
    p.fill(ellipse({50, 48}, {9, 6}), withAlpha(pal::white, 0.55f));
    p.ink(s, kGlyphInk, kInk, 81);
    return finish(std::move(c), pivotAtPixel(c, kC), 0.015f, 0.008f);
}

Sprite sunIcon() {
    Canvas c(kSize, kSize);
    Painter p(c);
    drawSun(p, kC, 36, {.inkWidth = 4});
    return finish(std::move(c), pivotAtPixel(c, kC), 0.015f, 0.008f);
}

}  // namespace

// The lambdas defer the work: a shape is built when its job runs, not when it is queued.
void addUiIcons(JobList& jobs) {
    jobs.push_back({"Sprites/UI/icon_settings", [] { return icon(gear()); }});
    jobs.push_back({"Sprites/UI/icon_pause", [] { return icon(pauseBars()); }});
    jobs.push_back({"Sprites/UI/icon_back", [] { return icon(arrow(false)); }});
    jobs.push_back({"Sprites/UI/icon_close", [] { return icon(cross()); }});
    jobs.push_back({"Sprites/UI/icon_play", [] { return icon(playTriangle()); }});
    jobs.push_back({"Sprites/UI/icon_restart", [] { return icon(restartArrow()); }});
    jobs.push_back({"Sprites/UI/icon_next", [] { return icon(arrow(true)); }});
    jobs.push_back({"Sprites/UI/icon_skip", [] { return icon(skipGlyph()); }});
    jobs.push_back({"Sprites/UI/icon_home", [] { return icon(house()); }});
    jobs.push_back({"Sprites/UI/icon_tips", [] { return icon(bulb(), pal::sun); }});
    jobs.push_back({"Sprites/UI/icon_sound", [] { return icon(speaker()); }});
    jobs.push_back({"Sprites/UI/icon_lock", lockIcon});
    jobs.push_back({"Sprites/UI/star", starIcon});
    jobs.push_back({"Sprites/UI/sun_icon", sunIcon});
}

}  // namespace artgen
