/*
 * Draws laundry from layered vector shapes: a garment function returns an outline, a base colour,
 * a decorating callback and hem points, and drawCloth() turns these into a picture. Being wet
 * leaves the garment's geometry alone; it swaps the tone function that the cloth colours pass
 * through and adds damp patches, glints and drips. The layers go from back to front: shadow, body,
 * decoration, folds, water marks, outline, and finally drips or a sparkle. Random details use
 * fixed seeds, so a piece gets the same marks on each run.
 */
#include "Clothes.h"

#include <functional>

#include "ArtKit.h"
#include "Noise.h"

namespace artgen {
namespace {

constexpr float kClothInk = 2.4f;

using Tone = std::function<Rgba(Rgba)>;

// Wet cloth looks deeper and richer: multiplying a colour by itself darkens it while
// keeping its hue.
Rgba wetTone(Rgba c) {
    // Squaring lowers weak channels more in proportion than strong ones: 0.8 becomes 0.64, the mix
    // gives 0.688 and the final darkening 0.62. White only drops to 0.9.
    Rgba sq{c.r * c.r, c.g * c.g, c.b * c.b, c.a};
    return darken(mix(c, sq, 0.7f), 0.1f);
}

/// Short dashes along a path: the stitching of a hem.
void stitches(Painter& p, const std::vector<V2>& path, Rgba c, float dash = 4, float gap = 3.5f,
              float w = 0.75f) {
    // Distance covered by earlier segments, carried over so that the dash rhythm runs on around
    // corners instead of restarting at each point.
    float along = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        V2 a = path[i], b = path[i + 1];
        float len = length(b - a);
        float t = 0;
        while (t < len) {
            float phase = std::fmod(along + t, dash + gap);
            if (phase < dash) {
                // A dash ends at its own length or at the segment end. With 4 on and 3.5 off,
                // distance 10 has phase 2.5, leaving 1.5 to draw; a dash cut short resumes on the
                // next segment.
                float run = std::min(dash - phase, len - t);
                p.fill(capsule(lerp(a, b, t / len), lerp(a, b, (t + run) / len), w), c);
                t += run;
            } else {
                t += dash + gap - phase;
            }
        }
        along += len;
    }
}

// One garment ready to be drawn. The callback receives the outline for clipping and the tone for
// its colours, so one decoration serves both wet and dry cloth.
struct Design {
    Shape outline;
    Rgba base;
    std::function<void(Painter&, const Shape&, const Tone&)> decorate;
    std::vector<V2> hem;  ///< Where drips hang from when wet.
};

Design shirt(int variant) {
    Shape s = polygon({{56, 12},
                       {94, 12},
                       {114, 18},
                       {144, 44},
                       {129, 66},
                       {113, 55},
                       {113, 124},
                       {37, 124},
                       {37, 55},
                       {21, 66},
                       {6, 44},
                       {36, 18}})
                  .grown(2) -
              ellipse({75, 9}, {17, 11});
    Rgba colors[] = {pal::coral, pal::sky, pal::sun, pal::leafLight};
    // The index wraps, so variant 5 gives sky here; it must not be negative. The hem points lie
    // close to the bottom edge, which is 124 plus the 2 of growth.
    Design d{s, colors[variant % 4], {}, {{45, 125}, {68, 126}, {90, 125}, {108, 124}}};
    d.decorate = [](Painter& p, const Shape& o, const Tone& t) {
        // Soft stripes, a collar, a pocket and buttons.
        for (int i = 0; i < 5; ++i) {
            float y = 36 + i * 18;
            p.fill(roundRect({0, y}, {150, y + 6}, 0) & o, withAlpha(t(pal::cream), 0.45f));
        }
        Shape collar = (ellipse({75, 10}, {22, 15}) - ellipse({75, 9}, {17, 11})) & o.grown(1);
        p.body(collar, t(pal::cream), {.highlight = 0.2f, .shadow = 0.2f, .rim = 3});
        p.ink(collar, 1.6f, kInk, 401);
        Shape pocket = roundRect({84, 58}, {102, 78}, 4);
        p.fill(pocket, withAlpha(t(pal::white), 0.35f));
        p.ink(pocket, 1.5f, kInk, 402);
        for (int i = 0; i < 3; ++i) {
            Shape b = circle({75, 38.0f + i * 20}, 2.8f);
            p.fill(b, t(pal::cream));
            p.ink(b, 1.1f, kInk, 403 + i);
        }
        stitches(p, {{40, 117}, {110, 117}}, withAlpha(t(pal::inkSoft), 0.8f));
    };
    return d;
}

Design trousers(int variant) {
    Shape s = polygon({{14, 10}, {96, 10}, {101, 142}, {62, 142}, {55, 62}, {48, 142}, {9, 142}})
                  .grown(2);
    Rgba colors[] = {hex(0x6F9BD1), hex(0xC98B55), hex(0x8FBF6A)};
    Design d{s, colors[variant % 3], {}, {{18, 144}, {40, 144}, {70, 144}, {92, 144}}};
    d.decorate = [](Painter& p, const Shape& o, const Tone& t) {
        // Clipped to an outline grown by 1, the band reaches just past the cloth edge, where the
        // garment's own ink later runs over it.
        Shape band = roundRect({10, 6}, {100, 24}, 4) & o.grown(1);
        p.fill(band, t(shade(pal::sky, 0.2f)));
        p.ink(roundRect({10, 6}, {100, 24}, 4) & o.grown(1), 1.4f, kInk, 411);
        for (float x : {24.0f, 55.0f, 86.0f})
            p.fill(roundRect({x - 2, 7}, {x + 2, 25}, 1.5f), t(pal::woodDark));
        p.fill(circle({55, 15}, 3), t(pal::sun));
        stitches(p, {{55, 26}, {55, 56}}, withAlpha(t(pal::cream), 0.8f));
        // A patched knee: the trousers have been on adventures.
        Shape patch = roundRect({70, 84}, {90, 104}, 5).rotated(deg(-8), {80, 94});
        p.fill(patch, t(pal::sun));
        stitches(p, smoothClosed({{71, 85}, {89, 83}, {91, 103}, {72, 105}}, 4),
                 withAlpha(t(pal::inkSoft), 0.9f), 2.5f, 2.2f, 0.6f);
        // Turn-ups: the boxes span x 8 to 54 and 60 to 106, one per leg, and the outline trims
        // them to the cloth.
        for (float x : {12.0f, 64.0f}) {
            p.fill(roundRect({x - 4, 130}, {x + 42, 144}, 2) & o, withAlpha(t(pal::white), 0.3f));
        }
        stitches(p, {{12, 128}, {48, 128}}, withAlpha(t(pal::cream), 0.7f));
        stitches(p, {{63, 128}, {99, 128}}, withAlpha(t(pal::cream), 0.7f));
    };
    return d;
}

Design sock(int variant) {
    Shape s = polygon(smoothClosed(
        {{12, 8}, {42, 8}, {42, 60}, {52, 72}, {58, 84}, {52, 96}, {36, 97}, {22, 88}, {14, 72}},
        10));
    Rgba colors[] = {pal::sun, pal::rose, pal::skyDeep};
    Design d{s, colors[variant % 3], {}, {{20, 86}, {36, 98}, {50, 97}}};
    d.decorate = [](Painter& p, const Shape& o, const Tone& t) {
        p.fill(roundRect({0, 4}, {60, 20}, 0) & o, t(pal::cream));
        for (int i = 0; i < 6; ++i) {
            float x = 15 + i * 5;
            p.fill(capsule({x, 9}, {x, 18}, 0.7f), withAlpha(t(pal::parchmentDeep), 0.9f));
        }
        for (int i = 0; i < 3; ++i) {
            float y = 30 + i * 13;
            p.fill(roundRect({0, y}, {60, y + 6}, 0) & o, t(pal::orange));
        }
        Shape toe = circle({55, 90}, 12) & o;
        p.fill(toe, t(pal::orangeDeep));
        Shape heel = circle({14, 80}, 11) & o;
        p.fill(heel, t(pal::orangeDeep));
    };
    return d;
}

Design towel(int variant) {
    Shape s = roundRect({10, 8}, {114, 136}, 6);
    Rgba colors[] = {hex(0x8ED8C0), pal::lavender, pal::sunLight};
    std::vector<V2> hem;
    // These points sit 10 pixels below the cloth's end at 136, just past the fringe; drawCloth()
    // walks each one up to the edge.
    for (int i = 0; i < 5; ++i) hem.push_back({20.0f + i * 21, 146});
    Design d{s, colors[variant % 3], {}, hem};
    d.decorate = [](Painter& p, const Shape& o, const Tone& t) {
        for (float y : {22.0f, 108.0f}) {
            p.fill(roundRect({0, y}, {124, y + 8}, 0) & o, t(pal::white));
            p.fill(roundRect({0, y + 12}, {124, y + 16}, 0) & o, t(pal::coral));
        }
        // Terry loops, hinted with tiny dots.
        Rng rng(57);
        for (int i = 0; i < 90; ++i) {
            // Braces evaluate left to right, so x takes its random number before y whichever
            // compiler is used.
            V2 q{rng.range(16, 108), rng.range(40, 104)};
            p.fill(circle(q, 0.9f), withAlpha(t(pal::white), 0.35f));
        }
        stitches(p, {{14, 14}, {110, 14}}, withAlpha(t(pal::inkSoft), 0.7f));
        // Fringe along the bottom edge.
        for (int i = 0; i < 12; ++i) {
            float x = 15 + i * 8.6f;
            Shape f = capsule({x, 136}, {x + 0.5f, 143}, 1.6f);
            p.fill(f, t(pal::white));
            p.ink(f, 0.9f, withAlpha(kInk, 0.7f), 420 + i);
        }
    };
    return d;
}

Design dress(int variant) {
    std::vector<V2> pts = {{42, 10}, {52, 10}, {56, 22},   {74, 22}, {78, 10}, {88, 10},
                           {90, 40}, {86, 56}, {122, 146}, {8, 146}, {44, 56}, {40, 40}};
    Shape s = polygon(pts).grown(2);
    // Scallops: centres 17 apart with radius 9.5 overlap by 2, so the hem has no gaps. They belong
    // to the outline and so get the body shading and ink too.
    for (int i = 0; i < 7; ++i) s = s | circle({14.0f + i * 17, 146}, 9.5f);
    Rgba colors[] = {pal::rose, pal::lavender, pal::sky};
    std::vector<V2> hem;
    for (int i = 0; i < 5; ++i) hem.push_back({18.0f + i * 24, 155});
    Design d{s, colors[variant % 3], {}, hem};
    d.decorate = [](Painter& p, const Shape& o, const Tone& t) {
        Rng rng(77);
        for (int i = 0; i < 40; ++i) {
            V2 q{rng.range(10, 120), rng.range(60, 150)};
            p.fill(circle(q, 3.2f) & o, withAlpha(t(pal::white), 0.7f));
        }
        Shape sash = roundRect({40, 52}, {90, 62}, 3) & o.grown(1);
        p.fill(sash, t(pal::sunDeep));
        Shape bow = ellipse({58, 57}, {8, 5}) | ellipse({72, 57}, {8, 5});
        p.body(bow, t(pal::sun), {.highlight = 0.3f, .shadow = 0.25f, .rim = 3});
        p.ink(bow, 1.3f, kInk, 431);
        p.fill(circle({65, 57}, 3.2f), t(pal::orange));
        std::vector<V2> frill;
        for (int i = 0; i <= 40; ++i)
            frill.push_back({10 + i * 2.75f, 140 + 2 * std::sin(i * 0.8f)});
        stitches(p, frill, withAlpha(t(pal::cream), 0.9f), 3, 2.5f);
    };
    return d;
}

Design design(ClothKind k, int variant) {
    switch (k) {
        case ClothKind::Shirt:
            return shirt(variant);
        case ClothKind::Trousers:
            return trousers(variant);
        case ClothKind::Sock:
            return sock(variant);
        case ClothKind::Towel:
            return towel(variant);
        default:
            return dress(variant);
    }
}

void drip(Painter& p, V2 from, float len, uint32_t seed) {
    Rng rng(seed);
    float h = rng.range(9, 13);
    V2 c = from + V2{0, len};
    // The trail stops half a drop height above the drop's centre and is merged with it, so shading
    // and ink treat both as one shape.
    Shape trail = taperedCapsule(from, c - V2{0, h * 0.5f}, 1.8f, 1.0f);
    Shape d = dropShape(c, h) | trail;
    p.body(d, withAlpha(pal::water, 0.92f), {.highlight = 0.6f, .shadow = 0.2f, .rim = 3});
    p.fill(ellipse(c + V2{-1.4f, -2.2f}, {1.2f, 2.0f}), withAlpha(pal::white, 0.85f));
    p.ink(d, 1.3f, withAlpha(pal::waterDeep, 0.95f), seed);
}

}  // namespace

const char* clothName(ClothKind k) {
    // The order must match ClothKind, whose value is the index. The words also become sprite
    // names, so changing one renames the output.
    static const char* names[] = {"shirt", "trousers", "sock", "towel", "dress"};
    return names[static_cast<int>(k)];
}

// Heights leave room under the cloth for drips: the shirt's outline ends at 126 and its space at
// 142.
V2 clothSize(ClothKind k) {
    switch (k) {
        case ClothKind::Shirt:
            return {150, 142};
        case ClothKind::Trousers:
            return {110, 162};
        case ClothKind::Sock:
            return {64, 116};
        case ClothKind::Towel:
            return {124, 162};
        default:
            return {130, 172};
    }
}

void drawCloth(Painter& p, ClothKind kind, bool wet, int variant) {
    Design d = design(kind, variant);
    Tone tone = wet ? Tone(wetTone) : Tone([](Rgba c) { return c; });
    Rgba base = tone(d.base);
    p.shadow(d.outline, {2, 3}, 3, withAlpha(pal::inkDark, 0.18f));
    p.body(d.outline, base,
           {.highlight = wet ? 0.2f : 0.35f,
            .shadow = 0.25f,
            .rim = 9,
            .gradient = 0.08f,
            .edge = 0.1f,
            .mottle = wet ? 0.09f : 0.05f});
    d.decorate(p, d.outline, tone);
    // Folds: two soft vertical creases.
    Box b = d.outline.box();
    for (int i = 1; i <= 2; ++i) {
        float x = lerp(b.lo.x, b.hi.x, i / 3.0f);
        p.fill(ellipse({x, b.center().y + 6}, {2.2f, b.height() * 0.34f}) & d.outline,
               withAlpha(shade(base, 0.5f), 0.12f));
    }
    if (wet) {
        // Damp blotches, glints of water and drips along the hem.
        Rgba damp = shade(base, 0.35f);
        p.fill(d.outline, [&](V2 q, float) {
            // Noise below 0.45 leaves the cloth as it is and above 0.7 gives the full 0.3 alpha,
            // with a soft edge between.
            float n = fbm(q / 22.0f, 901, 3);
            return withAlpha(damp, 0.3f * smoothstep(0.45f, 0.7f, n));
        });
        Rng rng(911 + static_cast<int>(kind));
        for (int i = 0; i < 4; ++i) {
            // The larger right margin leaves space for the glint, which runs 11 pixels to the
            // right of its start.
            V2 a{rng.range(b.lo.x + 12, b.hi.x - 20), rng.range(b.lo.y + 20, b.hi.y - 30)};
            Shape glint =
                polyline(quadBezier(a, a + V2{5, -4}, a + V2{11, -2}, 8), 1.1f) & d.outline;
            p.fill(glint, withAlpha(pal::white, 0.55f));
        }
        for (int i = 0; i < 3; ++i) {
            V2 q{rng.range(b.lo.x + 10, b.hi.x - 10), rng.range(b.lo.y + 25, b.hi.y - 15)};
            // The outline gives negative distances inside, so this keeps drops at least 4 pixels
            // in from the edge. Rejected ones are not retried, so fewer than three may appear.
            if (d.outline(q) > -4) continue;
            Shape dot = dropShape(q, 6);
            p.fill(dot, withAlpha(pal::skyLight, 0.8f));
            p.ink(dot, 0.8f, withAlpha(pal::waterDeep, 0.9f), 950 + i);
        }
    }
    // Inked after the decoration and damp patches, which reach the edge and would otherwise cover
    // the inner part of the line.
    p.ink(d.outline, kClothInk, kInk, 461 + static_cast<int>(kind));
    if (wet) {
        // Drips come after the outline so that they hang over its line.
        Rng rng(977 + static_cast<int>(kind));
        for (size_t i = 0; i < d.hem.size(); ++i) {
            V2 h = d.hem[i];
            // Start the drip on the edge right above the hem point.
            float y = h.y;
            while (y > b.lo.y && d.outline({h.x, y}) > 0) y -= 1;
            drip(p, {h.x, y - 1}, rng.range(6, 12), 990 + i);
        }
    } else {
        drawTwinkle(p, {b.hi.x - 14, b.lo.y + 18}, 7, 0.9f);
    }
}

void drawPeg(Painter& p) {
    // Two prongs with a gap from x 13 to 15; the block joined to them next closes the gap down to
    // y = 34 and leaves the mouth open underneath.
    Shape left = roundRect({5, 4}, {13, 52}, 4) | roundRect({15, 4}, {23, 52}, 4);
    Shape body = roundRect({5, 4}, {23, 34}, 5) | left;
    p.shadow(body, {1, 2}, 2, withAlpha(pal::inkDark, 0.25f));
    p.body(body, pal::woodLight, {.highlight = 0.4f, .shadow = 0.3f, .rim = 4});
    p.fill(capsule({14, 36}, {14, 52}, 1.0f), withAlpha(pal::woodDark, 0.9f));
    Shape spring = roundRect({3, 22}, {25, 29}, 3);
    p.fill(spring, hex(0xC9CDD3));
    p.fill(roundRect({3, 22}, {25, 24}, 1), withAlpha(pal::white, 0.6f));
    p.ink(spring, 1.3f, kInk, 481);
    // The body line is drawn after the spring and so crosses it; the spring sticks out 2 pixels on
    // either side.
    p.ink(body, 1.8f, kInk, 482);
}

}  // namespace artgen
