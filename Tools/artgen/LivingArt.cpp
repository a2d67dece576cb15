// Pieces that make the levels move: parallax strips that scroll sideways (drifting clouds,
// a row of near bushes), a waving flag in frames, the sparkle a piece gives when it is dry,
// and the parts of the rooftop air conditioner (its skeleton is made by Tools/skelgen).

#include <cmath>

#include "ArtKit.h"
#include "Scenery.h"

namespace artgen {
namespace {

Sprite centredAt(Canvas&& c, V2 px, float fibres = 0.02f, float grain = 0.01f) {
    Meta m = pivotAtPixel(c, px);
    return finish(std::move(c), m, fibres, grain);
}

/// Drifting clouds on a clear strip that repeats along x (clear at both ends, so the seam
/// falls between clouds).
Sprite cloudsStrip() {
    Canvas c(1920, 420);
    Painter p(c);
    struct Puff {
        float x, y, w;
        uint32_t seed;
    } puffs[] = {{260, 190, 300, 1201},
                 {720, 120, 220, 1203},
                 {1130, 230, 340, 1205},
                 {1600, 140, 260, 1207}};
    for (const Puff& q : puffs) drawCloud(p, {q.x, q.y}, q.w, q.seed, 0.45f);
    return finish(std::move(c), repeatingAcross(pivotAtPixel(c, {960, 210})), 0.015f, 0.01f);
}

/// A row of bushes standing on the strip's bottom edge, repeating along x.
Sprite bushesStrip() {
    Canvas c(1920, 220);
    Painter p(c);
    const float xs[] = {150, 430, 700, 1010, 1290, 1560, 1790};
    const float ws[] = {230, 170, 260, 200, 240, 180, 150};
    for (int i = 0; i < 7; ++i)
        drawBush(p, {xs[i], 214}, ws[i], 1211 + i * 5,
                 i % 2 ? pal::leafDeep : mix(pal::leaf, pal::leafDeep, 0.4f));
    return finish(std::move(c), repeatingAcross(pivotAtPixel(c, {960, 214})), 0.02f, 0.01f);
}

/// A pennant on a thin pole; `phase` in [0, 1) moves the wave along the cloth.
Sprite flagFrame(float phase) {
    Canvas c(160, 220);
    Painter p(c);
    V2 foot{24, 214}, top{24, 14};
    p.blob(capsule(foot, top, 4.5f), pal::woodDark, 2.5f);
    p.blob(circle(top + V2{0, -2}, 7), pal::sun, 2.5f);
    std::vector<V2> upper, lower;
    const int n = 12;
    for (int i = 0; i <= n; ++i) {
        float t = i / float(n);
        float x = 30 + t * 118;
        float wave = std::sin((t * 1.6f - phase) * 2 * kPi) * 9 * t;
        float half = lerp(34, 10, t);
        upper.push_back({x, 58 - half + wave});
        lower.push_back({x, 58 + half + wave});
    }
    std::vector<V2> outline = upper;
    outline.insert(outline.end(), lower.rbegin(), lower.rend());
    Shape cloth = polygon(outline);
    p.body(cloth, pal::coral, {.highlight = 0.45f, .shadow = 0.3f, .rim = 8});
    p.fill(circle({66, 58 + std::sin((0.3f - phase) * 2 * kPi) * 3}, 11),
           withAlpha(pal::sunLight, 0.95f));
    p.ink(cloth, 2.5f, kInk, 1221);
    return centredAt(std::move(c), foot);
}

/// The dry piece's sparkle burst: twinkles that pop out and fade.
Sprite sparkleFrame(int i, int n) {
    Canvas c(192, 192);
    Painter p(c);
    float t = (i + 0.5f) / float(n);
    V2 ctr{96, 96};
    const V2 spots[] = {{0, -58}, {50, -18}, {-52, -10}, {30, 44}, {-28, 50}, {6, 0}};
    for (int k = 0; k < 6; ++k) {
        float local = clamp01(t * 1.4f - k * 0.08f);
        float grow = std::sin(local * kPi);
        if (grow <= 0.02f) continue;
        drawTwinkle(p, ctr + spots[k] * lerp(0.6f, 1.1f, t),
                    lerp(8, 30, grow) * (k == 5 ? 1.3f : 1), grow, k * 0.4f);
    }
    return finish(std::move(c), pivotAtPixel(c, ctr), 0, 0);
}

// ---- the air conditioner (skeleton parts, pivots at their joints)

Sprite airConBody() {
    Canvas c(240, 180);
    Painter p(c);
    Shape box = roundRect({8, 14}, {232, 160}, 18);
    p.blob(box, hex(0xEDE6D6), 4, {.highlight = 0.4f, .shadow = 0.3f});
    // Grille slats on the left, the fan's round opening on the right.
    for (int i = 0; i < 6; ++i)
        p.fill(roundRect({28, 34.f + i * 19}, {100, 42.f + i * 19}, 4),
               withAlpha(pal::inkSoft, 0.55f));
    Shape hole = circle({166, 87}, 56);
    p.fill(hole, hex(0x6F6A63));
    p.ink(hole, 3, kInk, 1231);
    // Feet on the roof.
    for (float x : {40.f, 200.f}) p.blob(roundRect({x - 14, 158}, {x + 14, 176}, 4), pal::stone, 3);
    return centredAt(std::move(c), {120, 174});
}

Sprite airConFan() {
    Canvas c(112, 112);
    Painter p(c);
    V2 ctr{56, 56};
    for (int k = 0; k < 3; ++k) {
        float a = k * 2 * kPi / 3;
        Shape blade = taperedCapsule(ctr, ctr + fromAngle(a) * 34, 8, 15);
        p.body(blade, hex(0xC9D3DA), {.highlight = 0.5f, .shadow = 0.3f, .rim = 5});
        p.ink(blade, 2, kInk, 1241 + k);
    }
    p.blob(circle(ctr, 10), pal::sunDeep, 2.5f);
    return centredAt(std::move(c), ctr, 0, 0.005f);
}

/// The little elf who lives in the unit and peeks out of the top; `wink` closes one eye.
Sprite airConElf(bool wink) {
    Canvas c(120, 100);
    Painter p(c);
    V2 face{60, 60};
    for (int side = -1; side <= 1; side += 2)
        p.blob(polygon({face + V2{side * 26.f, -8}, face + V2{side * 50.f, -22},
                        face + V2{side * 30.f, 8}}),
               hex(0xFFE2C6), 2.5f);
    p.blob(circle(face, 30), hex(0xFFE2C6), 3);
    p.blob(polygon({{26, 42}, {60, 2}, {94, 42}}), pal::leafDeep, 3);
    p.blob(circle({60, 4}, 6), pal::sun, 2);
    for (int side = -1; side <= 1; side += 2) {
        V2 e = face + V2{side * 11.f, 2};
        if (wink && side > 0)
            p.fill(arc(e + V2{0, 4}, 6, deg(200), deg(340), 1.8f), kInk);
        else
            p.fill(ellipse(e, {3.5f, 4.5f}), kInk);
        p.fill(ellipse(face + V2{side * 19.f, 12}, {5, 3}), withAlpha(pal::blush, 0.7f));
    }
    p.fill(arc(face + V2{0, 10}, 6, deg(30), deg(150), 1.8f), kInk);
    return centredAt(std::move(c), {60, 96});
}

}  // namespace

void addLiving(JobList& jobs) {
    jobs.push_back({"Sprites/World/clouds_strip", cloudsStrip});
    jobs.push_back({"Sprites/World/bushes_strip", bushesStrip});
    const int flagFrames = 6, sparkleFrames = 6;
    for (int i = 0; i < flagFrames; ++i)
        jobs.push_back({"Sprites/World/flag_" + std::to_string(i),
                        [=] { return flagFrame(i / float(flagFrames)); }});
    for (int i = 0; i < sparkleFrames; ++i)
        jobs.push_back({"Sprites/FX/sparkle_" + std::to_string(i),
                        [=] { return sparkleFrame(i, sparkleFrames); }});
    jobs.push_back({"Sprites/World/AirCon/body", airConBody});
    jobs.push_back({"Sprites/World/AirCon/fan", airConFan});
    jobs.push_back({"Sprites/World/AirCon/elf", [] { return airConElf(false); }});
    jobs.push_back({"Sprites/World/AirCon/elf_wink", [] { return airConElf(true); }});
}

}  // namespace artgen
