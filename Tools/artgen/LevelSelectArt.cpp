// Level select: chapter buttons with their chapter's picture, level cards (open and
// locked) and the difficulty tags with one to three sun marks.

#include "ArtKit.h"
#include "Scenes.h"

namespace artgen {
namespace {

/// A parchment card with a picture slot on top and a label strip below.
void drawCard(Painter& p, Box b, bool locked) {
    // Later layers paint over earlier ones, so the drop shadow comes first and the card's own ink
    // line last, where it covers the edges of the fills.
    Shape card = roundRect(b.lo, b.hi, 30);
    Rgba top = locked ? hex(0xE4DDD0) : pal::cream,
         bottom = locked ? hex(0xCFC5B4) : pal::parchment;
    p.shadow(card, {0, 8}, 8, withAlpha(pal::inkDark, 0.3f));
    p.fill(card, linear(b.lo, top, {b.lo.x, b.hi.y}, bottom));
    // The distance d is negative inside the card, so -d is the depth from the edge: the darkening
    // is 0.35 opaque on the outline and gone 10 units in.
    p.fill(card, [&](V2, float d) {
        return withAlpha(shade(bottom, 0.35f), 0.35f * (1 - smoothstep(0, 10, -d)));
    });
    // The 70 units left free at the bottom hold the label strip. For levelButton's box the slot
    // spans y 26 to 188 and the strip y 206 to 234.
    Shape slot = roundRect(b.lo + V2{18, 18}, {b.hi.x - 18, b.hi.y - 70}, 18);
    p.fill(slot, locked ? hex(0xBDB3A3) : hex(0xE9D6B0));
    p.fill(slot, [&](V2 q, float d) {
        // Inner shadow under the top edge of the slot.
        float t = 1 - smoothstep(0, 16, q.y - (b.lo.y + 18));
        return withAlpha(pal::inkDark, 0.2f * t * (1 - smoothstep(0, 8, -d)) + 0.08f * t);
    });
    p.ink(slot, 4, withAlpha(kInk, 0.8f), 611);
    p.fill(roundRect({b.lo.x + 40, b.hi.y - 52}, {b.hi.x - 40, b.hi.y - 24}, 14),
           withAlpha(locked ? hex(0xB5AA98) : pal::parchmentDeep, 0.6f));
    p.ink(card, 6, kInk, 613);
}

// Both states share drawCard with the same box and ink seeds, so the outlines wobble alike and
// only colours, hatching and padlock differ.
Sprite levelButton(bool locked) {
    Canvas c(360, 270);
    Painter p(c);
    Box b{{10, 8}, {350, 258}};
    drawCard(p, b, locked);
    if (locked) {
        // Hatched slot and a padlock in the middle.
        Shape slot = roundRect(b.lo + V2{18, 18}, {b.hi.x - 18, b.hi.y - 70}, 18).grown(-3);
        // The lines lean right by 200 units over their height, so they start far left of the card
        // to fill the whole slot; the intersection trims them to it.
        for (float x = -200; x < 400; x += 22)
            p.fill(capsule({x, 300}, {x + 200, -20}, 2.5f) & slot, withAlpha(pal::inkSoft, 0.25f));
        V2 c0{180, 104};
        // With y pointing down, 180 to 360 degrees is the upper half circle. The two legs run 8
        // units into the body so that the union leaves no gap.
        Shape shackle = arc(c0 + V2{0, -6}, 22, deg(180), deg(360), 8) |
                        capsule(c0 + V2{-22, -6}, c0 + V2{-22, 8}, 8) |
                        capsule(c0 + V2{22, -6}, c0 + V2{22, 8}, 8);
        Shape body = roundRect(c0 + V2{-36, 0}, c0 + V2{36, 50}, 13);
        Shape hole =
            circle(c0 + V2{0, 20}, 7) | taperedCapsule(c0 + V2{0, 22}, c0 + V2{0, 36}, 4.5f, 3.5f);
        // Cutting the keyhole out of the shape, instead of painting it dark, lets the slot show
        // through and makes the ink line follow the hole too.
        Shape lock = (shackle | body) - hole;
        p.shadow(lock, {2, 5}, 4, withAlpha(pal::inkDark, 0.35f));
        p.body(lock, hex(0xD9C7A5), {.highlight = 0.35f, .shadow = 0.3f, .rim = 8});
        p.ink(lock, 6, kInk, 621);
    }
    return finish(std::move(c), nineSlice(48, 80, 48, 48), 0.015f, 0.008f);
}

/// A framed chapter picture with a small emblem of the chapter in its corner.
Sprite chapterButton(int chapter) {
    const int w = 400, h = 300;
    Canvas c(w, h);
    Painter p(c);
    Box b{{10, 8}, {390, 290}};
    Shape frame = roundRect(b.lo, b.hi, 34);
    p.shadow(frame, {0, 8}, 8, withAlpha(pal::inkDark, 0.3f));
    p.fill(frame, linear(b.lo, pal::cream, {0, b.hi.y}, pal::parchment));
    Box pic{b.lo + V2{16, 16}, b.hi - V2{16, 16}};
    // The picture area is 348 by 250 units at a scale of 1, so the casts to int lose nothing and
    // the scene lands exactly within its outline.
    Canvas scene = renderScene(chapterSceneLayout(chapter), int(pic.width()), int(pic.height()),
                               1.15f, {960, 640});
    {
        // The corners are rounded on the scene's own canvas, in its own coordinates, before it is
        // copied. Doing this on the button's canvas would clear the frame around the picture.
        Painter sp(scene);
        sp.keepInside(roundRect({0, 0}, {pic.width(), pic.height()}, 20));
    }
    c.draw(scene, int(pic.lo.x), int(pic.lo.y));
    p.ink(roundRect(pic.lo, pic.hi, 20), 4, withAlpha(kInk, 0.85f), 631);
    p.ink(frame, 6, kInk, 633);
    // Emblem: a leaf, a drop or a little roof.
    V2 e{54, 54};
    Shape badge = circle(e, 30);
    p.shadow(badge, {0, 4}, 4, withAlpha(pal::inkDark, 0.3f));
    // One colour per chapter: `chapter` must be 0, 1 or 2, as it indexes this array unchecked. The
    // mark below treats any value other than 0 and 1 as the roof.
    Rgba colors[] = {pal::leaf, pal::sky, pal::roof};
    p.body(badge, pal::cream, {.highlight = 0.4f, .shadow = 0.3f});
    p.ink(badge, 4, kInk, 635);
    Shape mark = chapter == 0 ? leafShape(e + V2{-12, 14}, e + V2{14, -16}, 18)
                 : chapter == 1
                     ? dropShape(e + V2{0, 10}, 34)
                     : polygon({e + V2{-18, 2}, e + V2{0, -16}, e + V2{18, 2}}).grown(3) |
                           roundRect(e + V2{-12, 0}, e + V2{12, 16}, 3);
    p.body(mark, colors[chapter], {.highlight = 0.4f, .shadow = 0.3f, .rim = 5});
    p.ink(mark, 3, kInk, 637);
    return finish(std::move(c), pivotAtPixel(c, {200, 150}), 0.015f, 0.008f);
}

/// A difficulty tag: `n` of three sun marks lit, tinted from easy green to hard coral.
Sprite energyTag(int n) {
    // Needs n from 1 to 3, because the tint is read at n - 1 without a check.
    Canvas c(192, 64);
    Painter p(c);
    Rgba tints[] = {pal::leaf, pal::sunDeep, pal::coral};
    Shape tag = roundRect({6, 6}, {186, 56}, 24);
    p.shadow(tag, {0, 4}, 4, withAlpha(pal::inkDark, 0.3f));
    p.fill(tag, linear({0, 6}, lighten(tints[n - 1], 0.45f), {0, 56}, lighten(tints[n - 1], 0.1f)));
    p.fill(roundRect({22, 12}, {170, 18}, 3), withAlpha(pal::white, 0.4f));
    p.ink(tag, 4.5f, kInk, 641);
    for (int i = 0; i < 3; ++i) {
        // The marks sit at x 52, 96 and 140, centred on the 192 wide canvas. For n = 2 the first
        // two are lit suns and the third is a faint disc.
        V2 q{52.0f + i * 44, 31};
        if (i < n) {
            drawSun(p, q, 11, {.face = false, .glow = false, .inkWidth = 2.2f});
        } else {
            p.fill(circle(q, 9), withAlpha(pal::white, 0.45f));
            p.ink(circle(q, 9), 2.2f, withAlpha(kInk, 0.45f), 643 + i);
        }
    }
    return finish(std::move(c), pivotAtPixel(c, {96, 32}), 0.012f, 0.006f);
}

}  // namespace

// Queues the drawing functions with their output paths; nothing is drawn here. The lambdas capture
// the loop variables by value because they outlive the iteration that made them.
void addLevelSelect(JobList& jobs) {
    for (int ch = 0; ch < 3; ++ch)
        jobs.push_back({"Sprites/LevelSelect/chapter_button_" + std::to_string(ch),
                        [=] { return chapterButton(ch); }});
    jobs.push_back({"Sprites/LevelSelect/level_button", [] { return levelButton(false); }});
    jobs.push_back({"Sprites/LevelSelect/level_button_locked", [] { return levelButton(true); }});
    for (int n = 1; n <= 3; ++n)
        jobs.push_back({"Sprites/LevelSelect/ui_levelSelect_levelTag_energy_" + std::to_string(n),
                        [=] { return energyTag(n); }});
}

}  // namespace artgen
