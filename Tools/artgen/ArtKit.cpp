/*
 * Builds simple outlines (drops, leaves, clouds) and paints suns, clouds, faces and stars from
 * them. The shape functions only return geometry; the draw functions lay it down back to front, so
 * the order of their calls decides what covers what. Y grows downward, and sizes are fractions of
 * the radius or width passed in, so a motif keeps its proportions at any scale. finish comes last,
 * once the canvas is fully drawn.
 */
#include "ArtKit.h"

#include <cmath>

#include "Noise.h"

namespace artgen {

Sprite finish(Canvas&& c, std::optional<Meta> meta, float fibres, float grain, uint32_t seed) {
    // Grain goes on before the canvas is moved into the sprite; the caller's canvas is given up
    // here.
    c.paperGrain(fibres, grain, seed);
    return {std::move(c), meta, std::nullopt};
}

std::vector<V2> arcPoints(V2 c, float r, float a0, float a1, int samples) {
    std::vector<V2> pts;
    // Both ends are included, giving samples + 1 points: 4 samples over 0 to 180 degrees land on
    // 0, 45, 90, 135 and 180.
    for (int i = 0; i <= samples; ++i)
        pts.push_back(c + fromAngle(lerp(a0, a1, i / float(samples))) * r);
    return pts;
}

Shape arc(V2 c, float r, float a0, float a1, float w) {
    return polyline(arcPoints(c, r, a0, a1), w);
}

Shape dropShape(V2 c, float h) {
    // `c` is the centre of the round bottom, not of the drop. For h = 100 the radius is 36 and the
    // tip circle sits 62.2 above with radius 2.88, so the total height is about 101.
    float r = h * 0.36f;
    return taperedCapsule(c, c - V2{0, h - r * 1.05f}, r, r * 0.08f);
}

Shape twinkle(V2 c, float r, float rotation) {
    return star(c, 4, r, r * 0.28f, rotation).grown(r * 0.04f);
}

Shape leafShape(V2 base, V2 tip, float width) {
    V2 axis = tip - base;
    // Half the width, at right angles to the axis. The points run up one side and back down the
    // other so the outline does not cross itself; width 20 gives offsets of 8.5, 10 and 4.5.
    V2 n = normalized(V2{-axis.y, axis.x}) * (width * 0.5f);
    std::vector<V2> pts = {base,
                           base + axis * 0.25f + n * 0.85f,
                           base + axis * 0.55f + n * 1.0f,
                           base + axis * 0.85f + n * 0.45f,
                           tip,
                           base + axis * 0.85f - n * 0.45f,
                           base + axis * 0.55f - n * 1.0f,
                           base + axis * 0.25f - n * 0.85f};
    return polygon(smoothClosed(pts, 8));
}

Shape cloudShape(V2 c, float w, uint32_t seed) {
    Rng rng(seed);
    // A flat, rounded base with distinct puffs along an arch, biggest in the middle.
    Shape s = roundRect(c + V2{-w * 0.44f, -w * 0.05f}, c + V2{w * 0.44f, w * 0.1f}, w * 0.075f);
    int puffs = 4 + rng.pick(2);
    for (int i = 0; i < puffs; ++i) {
        // Puff centres spread evenly in -1..1: four puffs give -0.75, -0.25, 0.25, 0.75. `mid` is
        // then 0.44 for the outer and 0.94 for the inner ones, so radii start near 0.13w and
        // 0.18w. Adding or reordering random draws reshapes the cloud of a given seed.
        float t = (i + 0.5f) / puffs * 2 - 1;
        float x = t * w * 0.33f + rng.range(-0.02f, 0.02f) * w;
        float mid = 1 - t * t;
        float r = w * (0.09f + 0.1f * mid + rng.range(0.0f, 0.03f));
        float y = w * 0.03f - r * 0.75f - mid * w * 0.06f;
        s = s.blend(circle(c + V2{x, y}, r), w * 0.012f);
    }
    return s;
}

void drawSun(Painter& p, V2 c, float r, const SunStyle& st) {
    // A width of zero or less means automatic: 6% of the radius, but at least 1.5 pixels so small
    // suns keep a visible line.
    float inkW = st.inkWidth > 0 ? st.inkWidth : std::max(r * 0.06f, p.pixel() * 1.5f);
    if (st.glow) p.glow(circle(c, r * 1.05f), r * 0.9f, withAlpha(pal::sunLight, 0.55f));
    if (st.rays) {
        Shape rays;
        const int n = 12;
        for (int i = 0; i < n; ++i) {
            float a = i * 2 * kPi / n + deg(7);
            float len = (i % 2 == 0) ? 1.42f : 1.3f;
            // Rays start on the disc's edge and the disc is painted later, hiding their round
            // inner ends.
            Shape ray = taperedCapsule(c + fromAngle(a) * (r * 1.0f), c + fromAngle(a) * (r * len),
                                       r * 0.17f, r * 0.085f);
            rays = rays.empty() ? ray : (rays | ray);
        }
        p.body(rays, st.rayColor, {.highlight = 0.3f, .shadow = 0.15f, .seed = st.seed});
        p.ink(rays, inkW * 0.8f, kInk, st.seed + 1);
    }
    Shape disc = circle(c, r);
    p.body(disc, st.core, {.highlight = 0.5f, .shadow = 0.25f, .rim = r * 0.22f, .seed = st.seed});
    // A soft inner glow keeps the disc bright in its middle.
    p.fill(circle(c - V2{r * 0.15f, r * 0.2f}, r * 0.55f),
           radial(c - V2{r * 0.15f, r * 0.2f}, r * 0.6f, withAlpha(pal::sunLight, 0.45f),
                  withAlpha(pal::sunLight, 0)));
    // Inked after the inner glow, so the glow cannot wash over the outline.
    p.ink(disc, inkW, kInk, st.seed + 2);
    if (st.face) drawHappyFace(p, c + V2{0, r * 0.08f}, r * 1.1f);
}

void drawCloud(Painter& p, V2 c, float w, uint32_t seed, float inkAlpha, Rgba tint) {
    Shape s = cloudShape(c, w, seed);
    p.shadow(s, {w * 0.01f, w * 0.04f}, w * 0.05f, withAlpha(pal::skyDeep, 0.18f));
    Rgba base = mix(pal::white, tint, 0.5f);
    Rgba belly = mix(hex(0xD5E6F2), tint, 0.3f);
    p.fill(s, [&](V2 q, float d) {
        // Runs from 0 at 0.25w above `c` to 1 at 0.11w below, just past the flat base at 0.1w. The
        // belly tint begins at t = 0.45, about 0.09w above `c`.
        float t = clamp01((q.y - (c.y - w * 0.25f)) / (w * 0.36f));
        Rgba col = mix(base, belly, smoothstep(0.45f, 1.0f, t));
        // Each puff keeps a lit upper rim.
        float rim = 1 - smoothstep(0, w * 0.03f, -d);
        return mix(col, hex(0xFFFFFF), rim * 0.35f * (1 - t));
    });
    if (inkAlpha > 0)
        p.ink(s, std::max(w * 0.012f, p.pixel() * 1.2f), withAlpha(pal::inkSoft, inkAlpha),
              seed + 3);
}

void drawHappyFace(Painter& p, V2 c, float size, Rgba inkColor, bool openEyes) {
    float eyeDx = size * 0.2f, eyeY = -size * 0.06f, w = std::max(size * 0.028f, p.pixel() * 0.9f);
    for (int side = -1; side <= 1; side += 2) {
        V2 e = c + V2{side * eyeDx, eyeY};
        if (openEyes) {
            p.fill(ellipse(e, {size * 0.05f, size * 0.065f}), inkColor);
            // The glint's offset is not mirrored by `side`, so both eyes are lit from the upper
            // left.
            p.fill(circle(e + V2{-size * 0.015f, -size * 0.025f}, size * 0.018f), pal::white);
        } else {
            // With y downward, 200 to 340 degrees is the top of the circle, an arched closed eye;
            // the mouth's 30 to 150 is the bottom, a smile.
            p.fill(arc(e + V2{0, size * 0.045f}, size * 0.065f, deg(200), deg(340), w), inkColor);
        }
        p.fill(ellipse(c + V2{side * size * 0.31f, size * 0.08f}, {size * 0.08f, size * 0.045f}),
               withAlpha(pal::blush, 0.65f));
    }
    p.fill(arc(c + V2{0, size * 0.02f}, size * 0.09f, deg(30), deg(150), w), inkColor);
}

void drawStar(Painter& p, V2 c, float r, Rgba color, float inkWidth, float rotation) {
    // Built at 0.9r and grown by 0.1r, which brings the points back out to about r.
    Shape s = star(c, 5, r * 0.9f, r * 0.45f, rotation).grown(r * 0.1f);
    p.body(s, color, {.highlight = 0.5f, .shadow = 0.25f, .rim = r * 0.25f});
    p.ink(s, inkWidth > 0 ? inkWidth : r * 0.1f, kInk);
}

void drawTwinkle(Painter& p, V2 c, float r, float alpha, float rotation) {
    // `alpha` scales glow and star together so they fade as one: 0.5 gives the glow 0.3.
    p.glow(circle(c, r * 0.2f), r * 0.8f, withAlpha(pal::sunLight, 0.6f * alpha));
    p.fill(twinkle(c, r, rotation), withAlpha(hex(0xFFFBE6), alpha));
}

}  // namespace artgen
