// Touch feedback and small effects: single sprites plus short frame sequences for the
// frame-by-frame effect player (ten frames a second by default).

#include <cmath>

#include "ArtKit.h"

namespace artgen {
namespace {

// The pivot is the middle of the canvas, read from its size before the move hands the canvas over.
Sprite centred(Canvas&& c) {
    Meta m = pivotAtPixel(c, {c.width() * 0.5f, c.height() * 0.5f});
    return finish(std::move(c), m, 0.0f, 0.0f);
}

/// A soft sunny ring; t in [0, 1] grows it and fades it out.
void drawRing(Painter& p, V2 c, float r, float w, float alpha) {
    // Layers go from back to front: glow, an orange band 2.4 wider than the sun band so that it
    // shows as a rim, the sun band, and a thin white highlight set slightly inwards. Every layer
    // is scaled by alpha, so the ring fades as one. The callers turn time into r, w and alpha.
    p.glow(circle(c, r).shell(w), w * 1.5f, withAlpha(pal::sunLight, 0.5f * alpha));
    p.fill(circle(c, r).shell(w + 2.4f), withAlpha(pal::orange, 0.85f * alpha));
    p.fill(circle(c, r).shell(w), withAlpha(pal::sun, alpha));
    p.fill(circle(c, r - w * 0.15f).shell(w * 0.35f), withAlpha(pal::white, 0.7f * alpha));
}

Sprite touchRing(float t) {
    Canvas c(128, 128);
    Painter p(c);
    // Ease-out: fast at first, slow at the end. At t = 0.35, e is about 0.58, so the radius is
    // about 37, the width 5.5 and the alpha 0.88.
    float e = 1 - (1 - t) * (1 - t);
    drawRing(p, {64, 64}, lerp(16, 52, e), lerp(9, 3, e), 1 - t * t);
    return centred(std::move(c));
}

Sprite touchStar() {
    Canvas c(96, 96);
    Painter p(c);
    drawStar(p, {48, 50}, 34, pal::sun, 4);
    return centred(std::move(c));
}

/// The touch burst: a ring with little stars flying out.
Sprite touchFrame(int i, int n) {
    Canvas c(160, 160);
    Painter p(c);
    // Dividing by n keeps t below 1: the last of six frames has t = 5/6 and still shows the ring
    // at alpha 0.31.
    float t = i / float(n);
    float e = 1 - (1 - t) * (1 - t);
    V2 ctr{80, 80};
    drawRing(p, ctr, lerp(14, 56, e), lerp(9, 2.5f, e), 1 - t * t);
    for (int k = 0; k < 5; ++k) {
        float a = k * 2 * kPi / 5 - kPi / 2 + 0.3f;
        // The stars start 4 pixels beyond the ring's radius and draw further ahead as e grows.
        V2 q = ctr + fromAngle(a) * lerp(18, 66, e);
        float r = lerp(9, 4, t);
        if (t < 0.95f) {
            Shape s = star(q, 5, r, r * 0.5f, a).grown(r * 0.12f);
            p.fill(s, withAlpha(pal::sun, 1 - t * 0.8f));
            p.ink(s, 1.5f, withAlpha(kInk, 1 - t), 701 + k);
        }
    }
    return centred(std::move(c));
}

/// A little cloud of dust kicked up when an elf lands.
void drawPuff(Painter& p, V2 ctr, float t) {
    float e = 1 - (1 - t) * (1 - t);
    // Full strength until t = 0.4, then a smooth fade to nothing at t = 1.
    float alpha = 1 - smoothstep(0.4f, 1.0f, t);
    Shape s;
    for (int k = 0; k < 5; ++k) {
        float side = (k - 2) / 2.0f;
        V2 q = ctr +
               V2{side * lerp(14, 44, e), -std::fabs(side) * 6 - lerp(0, 14, e) - (k == 2 ? 8 : 0)};
        float r = lerp(10, 20, e) * (1 - 0.25f * std::fabs(side));
        // The first circle starts the shape; the others melt into it, so the ink follows one
        // outline instead of five.
        s = s.empty() ? circle(q, r) : s.blend(circle(q, r), 3);
    }
    p.body(s, withAlpha(hex(0xF1E2C4), alpha * 0.95f),
           {.highlight = 0.4f, .shadow = 0.3f, .rim = 6});
    p.ink(s, 2, withAlpha(pal::inkSoft, alpha * 0.8f), 711);
}

Sprite dustPuff(float t) {
    Canvas c(128, 96);
    Painter p(c);
    drawPuff(p, {64, 70}, t);
    return finish(std::move(c), pivotAtPixel(c, {64, 90}), 0.0f, 0.0f);
}

}  // namespace

void addFx(JobList& jobs) {
    jobs.push_back({"Sprites/FX/touch_ring", [] { return touchRing(0.35f); }});
    jobs.push_back({"Sprites/FX/touch_star", touchStar});
    jobs.push_back({"Sprites/FX/dust_puff", [] { return dustPuff(0.3f); }});
    const int touchFrames = 6, puffFrames = 5;
    for (int i = 0; i < touchFrames; ++i)
        jobs.push_back(
            {"Sprites/FX/touch_" + std::to_string(i), [=] { return touchFrame(i, touchFrames); }});
    for (int i = 0; i < puffFrames; ++i)
        jobs.push_back({"Sprites/FX/dust_puff_" + std::to_string(i),
                        [=] { return dustPuff(i / float(puffFrames)); }});
}

}  // namespace artgen
