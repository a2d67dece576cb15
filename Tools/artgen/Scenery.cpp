/*
 * Paints landscape pieces by building shapes from circles, capsules, polygons and sampled curves,
 * then filling, shading and inking them on a Painter. Later calls cover earlier ones, so the order
 * of statements inside a function is also its depth order. Y grows downwards, which is why heights
 * are subtracted from a base line. Random choices come from generators seeded by the caller, so
 * adding, removing or reordering a draw changes whatever is drawn after it. Larger pieces reuse
 * smaller ones: the hills take their crest from hillHeight, drawFlower decorates bushes, window
 * boxes and meadows, and drawPole holds up the clothesline.
 */
#include "Scenery.h"

#include <cmath>

#include "ArtKit.h"
#include "Noise.h"

namespace artgen {

void drawSky(Painter& p, Box b, SkyMood mood) {
    float h = b.height();
    // Turns a fraction of the box height into a y position, so the same colour stops fit a box of
    // any size.
    auto at = [&](float t) { return b.lo.y + h * t; };
    Shader sky;
    switch (mood) {
        case SkyMood::Day:
            sky = vstops({{at(0), hex(0x78C3EE)},
                          {at(0.45f), hex(0xA8DCF4)},
                          {at(0.8f), hex(0xDDF1F0)},
                          {at(1), hex(0xFFF0C8)}});
            break;
        case SkyMood::Golden:
            sky = vstops({{at(0), hex(0x9FD3EE)},
                          {at(0.4f), hex(0xFBE3B0)},
                          {at(0.8f), hex(0xFFD58A)},
                          {at(1), hex(0xFFE9B8)}});
            break;
        case SkyMood::Sunset:
            sky = vstops({{at(0), hex(0x7E72C0)},
                          {at(0.35f), hex(0xC48AB8)},
                          {at(0.65f), hex(0xF59E7E)},
                          {at(0.88f), hex(0xFFC878)},
                          {at(1), hex(0xFFE2A0)}});
            break;
        case SkyMood::Cloudy:
            sky =
                vstops({{at(0), hex(0x9DBBD2)}, {at(0.6f), hex(0xC8D8E0)}, {at(1), hex(0xEDEBDF)}});
            break;
    }
    Shape box = roundRect(b.lo, b.hi, 0);
    p.fill(box, sky);
    // Faint hazy bands give the gradient a painted, uneven feel.
    p.fill(box, [&](V2 q, float) {
        // Tripling y before the lookup squeezes the noise vertically, which turns round blotches
        // into wide, flat bands. The white never exceeds a tenth of full opacity.
        float n = p.noise({q.x, q.y * 3.0f}, h * 0.5f, 7301, 3);
        return withAlpha(pal::white, 0.1f * smoothstep(0.5f, 0.8f, n));
    });
}

// Adds three sine waves, each slower one weighing more. The weights sum to 1, so the crest stays
// within amp of baseY. The generator is seeded anew in every call, so all calls for the same hills
// see the same waves and only x varies.
float hillHeight(const Hills& h, float x) {
    Rng rng(h.seed * 31 + 7);
    float span = h.period > 0 ? h.period : (h.x1 - h.x0);
    float sum = 0;
    const float weights[] = {0.55f, 0.3f, 0.15f};
    for (int i = 0; i < 3; ++i) {
        // With a period the cycle counts are whole numbers, 1 or 2, then 3 or 4, then 5 or 6, so
        // each wave ends a period where it began and the tiles join. Without one, fractional
        // counts look less regular.
        float cycles =
            h.period > 0 ? float(1 + i + rng.pick(2) + i) : rng.range(0.6f, 1.4f) * (1 + i * 1.7f);
        float phase = rng.range(0, 2 * kPi);
        sum += weights[i] * std::sin(2 * kPi * cycles * (x - h.x0) / span + phase);
    }
    return h.baseY - h.amp * sum;
}

void drawHills(Painter& p, const Hills& h) {
    float margin = 40;
    // The table reaches 340 units past either end, which covers the trees allowed up to 200 units
    // outside the band as well as the shape's own margin.
    auto crest = tabulate([h](float x) { return hillHeight(h, x); }, h.x0 - margin - 300,
                          h.x1 + margin + 300, 1);
    // The upper bound lies 1.2 amp above baseY, while the crest can rise only 1 amp, so it never
    // cuts a hilltop.
    Shape s = below(crest, h.x0 - margin, h.x1 + margin, h.baseY - h.amp * 1.2f, h.bottom);
    // The floor of 1 prevents a division by zero when bottom is at or above baseY. With the
    // default 600 and 1100 the depth is 500, and the low colour is reached 400 units under the
    // crest.
    float depth = std::max(h.bottom - h.baseY, 1.0f);
    Rgba rim = lighten(h.top, 0.25f);
    p.fill(s, [&](V2 q, float) {
        float below = q.y - crest(q.x);
        float t = clamp01(below / (depth * 0.8f));
        Rgba c = mix(h.top, h.low, smoothstep(0, 1, t));
        c = mix(c, rim, 0.6f * (1 - smoothstep(0, 14, below)));
        // The fractional part of v makes one light stripe per 46 units of depth below the crest,
        // fading in from 0.55 to 0.7 and out from 0.85 to 1. The noise bends the stripes so they
        // don't run exactly parallel to the crest.
        if (h.rows) {
            float v = below / 46.0f + 0.4f * p.noise(q, 200, h.seed + 3);
            float stripe = smoothstep(0.55f, 0.7f, v - std::floor(v)) *
                           (1 - smoothstep(0.85f, 1.0f, v - std::floor(v)));
            c = mix(c, lighten(c, 0.18f), stripe * 0.6f);
        }
        float m = p.noise(q, 90, h.seed + 11, 3) * 2 - 1;
        return scaled(c, 1 + 0.05f * m);
    });
    if (h.trees > 0) {
        Rng rng(h.seed + 99);
        float span = h.period > 0 ? h.period : (h.x1 - h.x0);
        // The span is cut into equal slices with one tree in each. Staying between 0.1 and 0.9 of
        // a slice keeps neighbouring trunks at least a fifth of a slice apart.
        for (int i = 0; i < h.trees; ++i) {
            float x = h.x0 + span * (i + rng.range(0.1f, 0.9f)) / h.trees;
            float th = rng.range(0.6f, 1.0f) * h.amp * 0.9f;
            // Each tree is also tried one span to the left and right, so one near an edge of a
            // repeating layer shows up beyond the opposite edge too. Copies far outside are
            // skipped before their offset is drawn, so changing the 200 limit also changes the
            // random values of later trees.
            for (float dx : {0.0f, -span, span}) {
                float xx = x + dx;
                if (xx < h.x0 - 200 || xx > h.x1 + 200) continue;
                V2 base{xx, crest(xx) + rng.range(4, 20)};
                Shape crown = circle(base - V2{0, th * 0.55f}, th * 0.38f) |
                              circle(base - V2{th * 0.2f, th * 0.42f}, th * 0.28f);
                p.fill(capsule(base, base - V2{0, th * 0.4f}, th * 0.05f),
                       shade(h.treeColor, 0.4f));
                p.body(crown, h.treeColor, {.highlight = 0.3f, .shadow = 0.2f});
                if (h.inkWidth > 0)
                    p.ink(crown, h.inkWidth * 0.6f, withAlpha(kInk, h.inkAlpha * 0.8f), h.seed + i);
            }
        }
    }
    // Inked after the trees, so the crest line runs across the trunks, whose feet are set 4 to 20
    // units into the slope.
    if (h.inkWidth > 0) p.ink(s, h.inkWidth, withAlpha(kInk, h.inkAlpha), h.seed + 5);
}

// Works in fractions of h, from back to front: ground shadow, trunk with two branches, crown, leaf
// strokes, fruit and the crown's outline. The crown hides the upper trunk and the branch tips, so
// those need no neat ends.
void drawTree(Painter& p, V2 base, float h, uint32_t seed, const TreeStyle& st) {
    Rng rng(seed);
    float inkW = st.inkWidth > 0 ? st.inkWidth : std::max(h * 0.012f, p.pixel() * 1.2f);
    p.fill(ellipse(base + V2{0, h * 0.01f}, {h * 0.22f, h * 0.035f}),
           withAlpha(pal::inkDark, 0.18f));
    Shape trunk = taperedCapsule(base, base - V2{0, h * 0.52f}, h * 0.085f, h * 0.05f) |
                  taperedCapsule(base - V2{0, h * 0.3f}, base + V2{h * 0.14f, -h * 0.5f}, h * 0.03f,
                                 h * 0.018f) |
                  taperedCapsule(base - V2{0, h * 0.36f}, base + V2{-h * 0.12f, -h * 0.55f},
                                 h * 0.028f, h * 0.016f);
    p.body(trunk, st.trunk, {.highlight = 0.3f, .shadow = 0.35f, .seed = seed});
    p.ink(trunk, inkW, kInk, seed + 1);
    // The crown's centre and radius make the tree about h tall. For h = 400 the centre is 256 up
    // and R is 132; a lobe can reach 1.03 R, or 136, above the centre, giving roughly 392.
    V2 c = base - V2{0, h * 0.64f};
    float R = h * 0.33f;
    Shape crown = circle(c, R * 0.72f);
    int n = 7;
    for (int i = 0; i < n; ++i) {
        float a = i * 2 * kPi / n + rng.range(-0.2f, 0.2f);
        float d = R * rng.range(0.45f, 0.6f);
        float r = R * rng.range(0.4f, 0.52f);
        V2 q = c + V2{std::cos(a) * d * 1.1f, std::sin(a) * d * 0.85f};
        // Blending instead of a plain union rounds the creases between the lobes, and the crown
        // stays one shape with one outline.
        crown = crown.blend(circle(q, r), R * 0.08f);
    }
    p.body(crown, st.leaves, {.highlight = 0.45f, .shadow = 0.35f, .rim = R * 0.25f, .seed = seed});
    // Leaf clumps hinted with short curved strokes.
    Rgba clump = withAlpha(shade(st.leaves, 0.35f), 0.55f);
    for (int i = 0; i < 7; ++i) {
        V2 q = c + V2{rng.range(-0.6f, 0.6f) * R, rng.range(-0.3f, 0.6f) * R};
        // The shape returns a signed distance, negative inside. Points outside the crown or within
        // 0.15 R of its edge are dropped, so there may be fewer than seven strokes.
        if (crown(q) > -R * 0.15f) continue;
        float a = rng.range(deg(20), deg(60));
        p.fill(arc(q, R * 0.16f, a, a + deg(110), std::max(inkW * 0.45f, p.pixel() * 0.6f)), clump);
    }
    // Fruit takes its random values after everything else, so switching it on leaves the crown and
    // leaf strokes of a given seed unchanged. The 0.1 R limit exceeds the fruit's 0.06 R radius,
    // which keeps the fruit clear of the outline.
    if (st.fruit) {
        for (int i = 0; i < 6; ++i) {
            V2 q = c + V2{rng.range(-0.7f, 0.7f) * R, rng.range(-0.5f, 0.7f) * R};
            if (crown(q) > -R * 0.1f) continue;
            Shape f = circle(q, R * 0.06f);
            p.fill(f, pal::coral);
            p.fill(circle(q - V2{R * 0.02f, R * 0.02f}, R * 0.02f), withAlpha(pal::white, 0.7f));
        }
    }
    p.ink(crown, inkW, kInk, seed + 2);
}

void drawBush(Painter& p, V2 base, float w, uint32_t seed, Rgba color) {
    Rng rng(seed);
    float inkW = std::max(w * 0.018f, p.pixel() * 1.2f);
    Shape s = circle(base + V2{0, -w * 0.26f}, w * 0.26f);
    for (int i = 0; i < 4; ++i) {
        // Spreads four lobes evenly from -0.34 w to 0.34 w; a bush 120 wide gets them at -40.8,
        // -13.6, 13.6 and 40.8. Each is sunk by a twentieth of its radius so that it dips below
        // the base line.
        float x = lerp(-w * 0.34f, w * 0.34f, i / 3.0f);
        float r = w * rng.range(0.15f, 0.2f);
        s = s.blend(circle(base + V2{x, -r * 0.95f}, r), w * 0.04f);
    }
    // Cuts off whatever dips below the base, giving the bush a flat foot.
    s = s & roundRect(base - V2{w, w}, base + V2{w, 0}, 0);
    p.fill(ellipse(base, {w * 0.5f, w * 0.05f}), withAlpha(pal::inkDark, 0.16f));
    p.body(s, color, {.highlight = 0.45f, .shadow = 0.3f, .seed = seed});
    for (int i = 0; i < 6; ++i) {
        // Braces evaluate their values from left to right, so x is drawn before y. Function call
        // arguments have no such fixed order, and the picture could then differ between compilers.
        V2 q = base + V2{rng.range(-0.4f, 0.4f) * w, -rng.range(0.08f, 0.42f) * w};
        // The petals reach 1.05 times the flower radius, about 0.037 w, so the 0.04 w limit keeps
        // whole flowers inside the bush.
        if (s(q) > -w * 0.04f) continue;
        drawFlower(p, q, w * 0.035f, i % 2 ? pal::white : pal::rose, seed + i);
    }
    p.ink(s, inkW, kInk, seed + 3);
}

// Everything is placed by fixed fractions of w: the walls rise 0.5 w and the ridge sits another
// 0.4 w above them. The seed only varies the surface, the ink and the flowers, never the layout.
void drawHouse(Painter& p, V2 base, float w, uint32_t seed, Rgba roofColor) {
    float inkW = std::max(w * 0.012f, p.pixel() * 1.2f);
    float wallTop = base.y - w * 0.5f;
    p.fill(ellipse(base, {w * 0.62f, w * 0.04f}), withAlpha(pal::inkDark, 0.18f));
    // Painted before the roof, which hides its foot. The roof edge is 0.25 w to 0.16 w above the
    // wall top across the chimney's width, and the chimney starts lower, at 0.1 w.
    Shape chimney = roundRect({base.x + w * 0.2f, wallTop - w * 0.42f},
                              {base.x + w * 0.32f, wallTop - w * 0.1f}, w * 0.015f);
    p.body(chimney, hex(0xC9785A), {.seed = seed});
    p.ink(chimney, inkW, kInk, seed);
    Shape walls = roundRect({base.x - w * 0.45f, wallTop}, {base.x + w * 0.45f, base.y}, w * 0.03f);
    p.body(walls, pal::cream, {.highlight = 0.2f, .shadow = 0.25f, .seed = seed + 1});
    // Timber beams.
    for (float fx : {-0.45f, 0.45f}) {
        // The beams are centred on the wall edges, so half of each would stick out; the
        // intersection with the walls trims that half away.
        p.fill(roundRect({base.x + fx * w - w * 0.02f, wallTop},
                         {base.x + fx * w + w * 0.02f, base.y}, w * 0.01f) &
                   walls,
               pal::woodLight);
    }
    p.ink(walls, inkW, kInk, seed + 2);
    Shape roof = polygon({{base.x - w * 0.6f, wallTop + w * 0.05f},
                          {base.x, wallTop - w * 0.4f},
                          {base.x + w * 0.6f, wallTop + w * 0.05f}})
                     .grown(w * 0.025f);
    p.body(roof, roofColor, {.highlight = 0.35f, .shadow = 0.3f, .seed = seed + 3});
    for (int row = 1; row < 5; ++row) {
        float y = wallTop - w * 0.4f + row * w * 0.09f;
        for (int i = -8; i <= 8; ++i) {
            // Tiles are 0.07 w apart, twice the arc radius, so neighbouring arcs meet. Odd rows
            // move by half a tile. The row of 17 is wider than the upper roof, and clipping to a
            // roof shrunk by the ink width trims it and keeps it off the outline.
            V2 q{base.x + i * w * 0.07f + (row % 2) * w * 0.035f, y};
            Shape tile =
                arc(q, w * 0.035f, deg(10), deg(170), std::max(inkW * 0.35f, p.pixel() * 0.5f)) &
                roof.grown(-inkW);
            p.fill(tile, withAlpha(shade(roofColor, 0.45f), 0.6f));
        }
    }
    p.ink(roof, inkW, kInk, seed + 4);
    // Round door and a window with a flower box.
    Shape door =
        roundRect({base.x - w * 0.28f, base.y - w * 0.3f}, {base.x - w * 0.1f, base.y}, w * 0.09f) &
        roundRect({base.x - w, base.y - w}, {base.x + w, base.y}, 0);
    // The corner radius of 0.09 w is half the door's width, which makes the top a full half
    // circle.
    p.body(door, pal::woodDark, {.highlight = 0.2f, .shadow = 0.3f, .seed = seed + 5});
    p.fill(circle({base.x - w * 0.14f, base.y - w * 0.15f}, w * 0.012f), pal::sun);
    p.ink(door, inkW, kInk, seed + 6);
    V2 wc{base.x + w * 0.18f, base.y - w * 0.28f};
    Shape win = roundRect(wc - V2{w * 0.1f, w * 0.09f}, wc + V2{w * 0.1f, w * 0.09f}, w * 0.03f);
    p.fill(win, linear(wc - V2{0, w * 0.09f}, hex(0xCFEFFF), wc + V2{0, w * 0.09f}, pal::sky));
    p.fill(
        capsule(wc - V2{w * 0.07f, -w * 0.03f}, wc + V2{-w * 0.02f, -w * 0.06f}, w * 0.008f) & win,
        withAlpha(pal::white, 0.7f));
    p.fill(capsule(wc - V2{w * 0.1f, 0}, wc + V2{w * 0.1f, 0}, w * 0.007f) |
               capsule(wc - V2{0, w * 0.09f}, wc + V2{0, w * 0.09f}, w * 0.007f),
           pal::woodDark);
    p.ink(win, inkW, kInk, seed + 7);
    Shape box = roundRect(wc + V2{-w * 0.13f, w * 0.09f}, wc + V2{w * 0.13f, w * 0.14f}, w * 0.01f);
    // The flowers go first so that the box covers their lower petals and they seem to grow out of
    // it.
    for (int i = 0; i < 4; ++i)
        drawFlower(p, wc + V2{-w * 0.09f + i * w * 0.06f, w * 0.085f}, w * 0.022f,
                   i % 2 ? pal::coral : pal::sun, seed + i);
    p.body(box, pal::wood, {.seed = seed + 8});
    p.ink(box, inkW * 0.8f, kInk, seed + 9);
}

void drawFence(Painter& p, float x0, float x1, float y, float h, float spacing, float inkW) {
    Shape rails = roundRect({x0, y - h * 0.74f}, {x1, y - h * 0.6f}, h * 0.04f) |
                  roundRect({x0, y - h * 0.36f}, {x1, y - h * 0.22f}, h * 0.04f);
    p.body(rails, pal::woodLight,
           {.highlight = 0.3f, .shadow = 0.3f, .rim = h * 0.05f, .mottle = 0.06f});
    p.ink(rails, inkW, kInk, 611);
    float pw = h * 0.17f;
    // The spacing must be positive or the loop never ends. Posts start half a gap in and may go
    // past x1: from 1240 to 1980 with a gap of 120 they stand at 1300, 1420 and so on up to 2020.
    for (float x = x0 + spacing * 0.5f; x < x1 + spacing; x += spacing) {
        Shape post = polygon({{x - pw / 2, y},
                              {x - pw / 2, y - h * 0.85f},
                              {x, y - h},
                              {x + pw / 2, y - h * 0.85f},
                              {x + pw / 2, y}})
                         .grown(h * 0.02f);
        p.body(post, hex(0xF2DDB6),
               {.highlight = 0.35f, .shadow = 0.35f, .rim = pw * 0.3f, .mottle = 0.06f});
        p.ink(post, inkW, kInk, 613 + int(x));
    }
}

void drawFlower(Painter& p, V2 c, float r, Rgba petals, uint32_t seed) {
    Rng rng(seed);
    float rot = rng.range(0, kPi);
    Shape s = circle(c, r * 0.45f);
    for (int i = 0; i < 5; ++i)
        s = s | circle(c + fromAngle(rot + i * 2 * kPi / 5) * (r * 0.6f), r * 0.45f);
    p.fill(s, petals);
    // Flowers with a scaled radius of 3 or less get no outline, as the line would swallow the
    // petals. The centre is painted afterwards, on top of any ink.
    if (r * p.scale() > 3)
        p.ink(s, std::max(r * 0.12f, p.pixel() * 0.7f), withAlpha(kInk, 0.7f), seed);
    p.fill(circle(c, r * 0.32f), pal::sunDeep);
}

void scatterMeadow(Painter& p, Box band, int tufts, int flowers, uint32_t seed, float k) {
    Rng rng(seed);
    for (int i = 0; i < tufts; ++i) {
        V2 root{rng.range(band.lo.x, band.hi.x), rng.range(band.lo.y, band.hi.y)};
        // Depth runs from 0 at the top of the band to 1 at the bottom, so nearer plants are
        // larger. With k = 2 a tuft at the bottom is 32 to 52 units high, one at the top 16 to 26.
        // The floor of 1 allows a band without height.
        float depth = clamp01((root.y - band.lo.y) / std::max(band.height(), 1.0f));
        float h = k * (10 + 10 * depth) * rng.range(0.8f, 1.3f);
        Rgba col = mix(pal::grassDeep, pal::leafLight, rng.unit() * 0.6f);
        for (int b = -1; b <= 1; ++b) {
            V2 tip = root + V2{b * h * 0.35f + rng.range(-2, 2) * k, -h * (b == 0 ? 1.0f : 0.75f)};
            p.fill(taperedCapsule(root, tip, h * 0.1f, h * 0.02f), col);
        }
    }
    const Rgba colors[] = {pal::white, pal::sun, pal::rose, pal::lavender, pal::coral};
    for (int i = 0; i < flowers; ++i) {
        V2 c{rng.range(band.lo.x, band.hi.x), rng.range(band.lo.y, band.hi.y)};
        float depth = clamp01((c.y - band.lo.y) / std::max(band.height(), 1.0f));
        float r = k * (4 + 5 * depth) * rng.range(0.8f, 1.2f);
        p.fill(capsule(c, c + V2{0, r * 2}, r * 0.12f), pal::grassDeep);
        drawFlower(p, c, r, colors[rng.pick(5)], seed + i);
    }
}

void drawBunting(Painter& p, V2 a, V2 b, float sag, float flag, uint32_t seed) {
    float inkW = std::max(flag * 0.05f, p.pixel() * 1.0f);
    p.fill(polyline(sagLine(a, b, sag, 48), inkW * 0.6f), pal::inkSoft);
    const Rgba colors[] = {pal::coral, pal::sun, pal::sky, pal::leafLight, pal::rose};
    // Each flag takes 1.25 times its width. A string 720.6 long with flags of 46 gives 720.6 /
    // 57.5 = 12.5, cut to 12. At least two hang even on a very short string, and flag must not be
    // zero.
    int n = std::max(2, int(length(b - a) / (flag * 1.25f)));
    for (int i = 0; i < n; ++i) {
        float t = (i + 0.5f) / n;
        V2 q = sagPoint(a, b, sag, t);
        Shape f = polygon({q - V2{flag * 0.5f, 0}, q + V2{flag * 0.5f, 0}, q + V2{0, flag * 1.05f}})
                      .grown(flag * 0.05f);
        p.body(f, colors[(i + seed) % 5], {.highlight = 0.3f, .shadow = 0.2f});
        p.ink(f, inkW, kInk, seed + i);
    }
}

void drawPole(Painter& p, V2 top, float groundY, float w, float inkW) {
    // Post and crossbar are joined into one shape so that no ink line crosses where they meet. The
    // top must lie above groundY.
    Shape pole = roundRect({top.x - w / 2, top.y}, {top.x + w / 2, groundY}, w * 0.3f) |
                 roundRect({top.x - w * 1.6f, top.y - w * 0.1f},
                           {top.x + w * 1.6f, top.y + w * 0.6f}, w * 0.25f);
    p.fill(ellipse({top.x, groundY}, {w * 2.2f, w * 0.4f}), withAlpha(pal::inkDark, 0.18f));
    p.body(pole, pal::wood, {.highlight = 0.3f, .shadow = 0.35f, .rim = w * 0.35f});
    p.ink(pole, inkW, kInk, 701 + int(top.x));
}

void drawClothesline(Painter& p, V2 a, V2 b, float sag, float groundY, float k,
                     const std::vector<Hang>& items, bool poles, float inkW) {
    if (poles) {
        drawPole(p, a - V2{0, 4 * k}, groundY, 12 * k, inkW);
        drawPole(p, b - V2{0, 4 * k}, groundY, 12 * k, inkW);
    }
    Shape rope = polyline(sagLine(a, b, sag, 48), 2.2f * k);
    p.fill(rope, hex(0xF4E6C8));
    p.ink(rope, inkW * 0.6f, kInk, 711);
    for (const Hang& h : items) {
        V2 pos = sagPoint(a, b, sag, h.t);
        V2 size = clothSize(h.kind) * k;
        // The sub-painter gives the cloth its own origin and scale. It is centred on its rope
        // point, with its upper edge 9 k above the rope so that it appears to be folded over.
        Painter sub = p.sub(pos - V2{size.x / 2, 9 * k}, k);
        drawCloth(sub, h.kind, h.wet, h.variant);
        float kp = k * 0.62f;
        for (float side : {-0.3f, 0.3f}) {
            V2 q = sagPoint(a, b, sag, h.t + side * size.x / std::max(length(b - a), 1.0f));
            Painter peg = p.sub(q - V2{14, 26} * kp, kp);
            drawPeg(peg);
        }
    }
}

void drawRiver(Painter& p, float x0, float x1, float yTop, float yBottom, uint32_t seed) {
    auto top = tabulate(
        [=](float x) { return yTop + 10 * std::sin(x * 0.004f + seed) + 6 * std::sin(x * 0.011f); },
        x0 - 100, x1 + 100, 2);
    auto bottom = tabulate(
        [=](float x) {
            return yBottom + 14 * std::sin(x * 0.003f + 2 + seed) + 5 * std::sin(x * 0.013f);
        },
        x0 - 100, x1 + 100, 2);
    // The water is what lies under the upper curve but not under the lower one. The part taken
    // away is wider and deeper, so no sliver remains at the sides or bottom. The curves swing by
    // up to 16 and 19 units, so a band more than 35 high cannot pinch shut.
    Shape water = below(top, x0 - 40, x1 + 40, yTop - 30, yBottom + 200) -
                  below(bottom, x0 - 60, x1 + 60, yBottom - 40, yBottom + 240);
    float h = yBottom - yTop;
    p.fill(water, [&](V2 q, float) {
        float t = clamp01((q.y - top(q.x)) / std::max(h, 1.0f));
        Rgba c = mix(hex(0xA9DDEE), pal::water, smoothstep(0, 1, t));
        float n = p.noise({q.x * 0.3f, q.y}, 40, seed + 5, 3);
        return mix(c, pal::skyLight, 0.35f * smoothstep(0.6f, 0.8f, n));
    });
    Rng rng(seed + 9);
    for (int i = 0; i < int((x1 - x0) / 40); ++i) {
        float x = rng.range(x0, x1), y = rng.range(yTop + h * 0.15f, yBottom - h * 0.1f);
        float len = rng.range(14, 40);
        p.fill(capsule({x, y}, {x + len, y}, 2.2f) & water, withAlpha(pal::white, 0.55f));
    }
    float inkW = std::max(3.0f, p.pixel() * 1.2f);
    // A pale strip from the far bank down to yTop + 12; it narrows where the bank dips and
    // vanishes where it dips further than that.
    p.fill(below(top, x0 - 40, x1 + 40, yTop - 30, yTop + 12) & water,
           withAlpha(pal::white, 0.35f));
    p.ink(water, inkW, kInk, seed + 7);
    // Reeds and stones along the near bank.
    for (int i = 0; i < int((x1 - x0) / 140); ++i) {
        float x = rng.range(x0, x1);
        V2 root{x, bottom(x) + rng.range(4, 14)};
        for (int r = 0; r < 3; ++r) {
            V2 tip = root + V2{(r - 1) * 10.0f + rng.range(-4, 4), -rng.range(50, 80)};
            p.fill(taperedCapsule(root, tip, 2.6f, 1.2f), pal::grassDeep);
            // Only the upright middle blade of each clump carries a seed head.
            if (r == 1) {
                Shape head = capsule(tip + V2{0, 6}, tip + V2{0, 22}, 4.5f);
                p.fill(head, pal::woodDark);
                p.ink(head, 1.6f, kInk, seed + i);
            }
        }
        Shape stone = ellipse(root + V2{30, 4}, {rng.range(12, 22), rng.range(7, 11)});
        p.body(stone, pal::stone, {.highlight = 0.4f, .shadow = 0.3f});
        p.ink(stone, inkW * 0.7f, kInk, seed + 50 + i);
    }
}

void drawRooftops(Painter& p, Box b, uint32_t seed, bool evening) {
    Rng rng(seed);
    float inkW = std::max(3.0f, p.pixel() * 1.2f);
    const Rgba roofs[] = {pal::roof, hex(0xE08A55), hex(0xC8674F), hex(0x7FA7C9), hex(0x8DB36B)};
    float x = b.lo.x - 60;
    // Houses start before the box and run past it so that no gap shows at the sides. Each step is
    // 85 to 100 percent of the house's width, so neighbours touch or overlap, the later one in
    // front.
    while (x < b.hi.x + 60) {
        float w = rng.range(220, 340);
        float top = b.lo.y + rng.range(0, b.height() * 0.35f);
        Rgba roof = roofs[rng.pick(5)];
        Rgba wall = mix(pal::cream, pal::parchmentDeep, rng.unit() * 0.6f);
        float eave = top + w * 0.32f;
        Shape walls = roundRect({x + w * 0.08f, eave - 6}, {x + w * 0.92f, b.hi.y + 20}, 6);
        p.body(walls, wall, {.highlight = 0.2f, .shadow = 0.25f, .seed = seed});
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 2; ++col) {
                V2 c{x + w * (0.32f + col * 0.36f), eave + 50 + row * 110.0f};
                if (c.y > b.hi.y) continue;
                Shape win = roundRect(c - V2{22, 28}, c + V2{22, 28}, 10);
                p.fill(win, evening
                                ? linear(c - V2{0, 28}, pal::sunLight, c + V2{0, 28}, pal::sunDeep)
                                : linear(c - V2{0, 28}, hex(0xCFEFFF), c + V2{0, 28}, pal::sky));
                p.fill(capsule(c - V2{22, 0}, c + V2{22, 0}, 2) |
                           capsule(c - V2{0, 28}, c + V2{0, 28}, 2),
                       pal::woodDark);
                p.ink(win, inkW * 0.8f, kInk, seed + row * 7 + col);
            }
        p.ink(walls, inkW, kInk, seed + 1);
        // About seven houses in ten get a chimney. It is painted before the roof, which covers its
        // foot, and its three puffs grow from 12 to 20 in radius while fading from 0.6 to 0.3.
        if (rng.unit() < 0.7f) {
            float cx = x + w * rng.range(0.6f, 0.78f);
            Shape chim = roundRect({cx - 16, top + w * 0.06f}, {cx + 16, eave - 20}, 4) |
                         roundRect({cx - 21, top + w * 0.04f}, {cx + 21, top + w * 0.04f + 14}, 4);
            p.body(chim, hex(0xC9785A), {.seed = seed + 2});
            p.ink(chim, inkW, kInk, seed + 3);
            for (int i = 0; i < 3; ++i) {
                Shape puff =
                    circle({cx + i * 14.0f, top + w * 0.02f - 18 - i * 26.0f}, 12.0f + i * 4);
                p.fill(puff, withAlpha(pal::white, 0.6f - i * 0.15f));
            }
        }
        Shape roofShape = polygon({{x, eave}, {x + w * 0.5f, top}, {x + w, eave}}).grown(6);
        p.body(roofShape, roof, {.highlight = 0.35f, .shadow = 0.3f, .seed = seed + 4});
        for (int row = 1; row < 5; ++row) {
            float y = top + row * (eave - top) / 5;
            p.fill(polyline({{x - 10, y}, {x + w + 10, y}}, 1.6f) & roofShape.grown(-inkW),
                   withAlpha(shade(roof, 0.45f), 0.6f));
        }
        p.ink(roofShape, inkW, kInk, seed + 5);
        x += w * rng.range(0.85f, 1.0f);
        // The generator carries on from house to house, but surface and ink take the seed
        // directly, so it must move on for their texture to differ.
        seed += 13;
    }
}

}  // namespace artgen
