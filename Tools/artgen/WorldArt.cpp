// World sprites: poles, rope, suns and light, ground tiles, puddles, clouds, props and
// the parallax layers. Tileable pieces repeat seamlessly along x (ground_dirt also y).

#include <cmath>

#include "ArtKit.h"
#include "Noise.h"
#include "Scenery.h"

namespace artgen {
namespace {

Sprite centred(Canvas&& c, float fibres = 0.03f, float grain = 0.015f) {
    Meta m = pivotAtPixel(c, {c.width() * 0.5f, c.height() * 0.5f});
    return finish(std::move(c), m, fibres, grain);
}

/// A texture that tiles along x, for the Tiled draw mode (which cuts a quad per tile, so it
/// keeps the clamped wrap: a repeating wrap would also bleed the bottom row into the top).
Sprite tiled(Canvas&& c, float fibres = 0.02f, float grain = 0.01f) {
    Meta m = pivotAtPixel(c, {c.width() * 0.5f, c.height() * 0.5f});
    return finish(std::move(c), m, fibres, grain);
}

/// A wooden pole segment; the grain repeats every 256 pixels.
Sprite stick() {
    Canvas c(256, 32);
    Painter p(c);
    p.setTiling(256);
    Shape pole = roundRect({-40, 7}, {296, 25}, 0);
    p.fill(pole, [&](V2 q, float) {
        float t = (q.y - 7) / 18;
        Rgba col = mix(pal::woodLight, pal::woodDark, smoothstep(0.2f, 1.0f, t));
        col = mix(col, lighten(pal::woodLight, 0.3f),
                  0.5f * (1 - smoothstep(0.1f, 0.35f, std::fabs(t - 0.25f))));
        float grain = p.noise({q.x, q.y * 6}, 32, 17, 3);
        return scaled(col, 0.92f + 0.16f * grain);
    });
    // Knots every half tile.
    for (float x : {70.0f, 198.0f}) {
        p.fill(ellipse({x, 17}, {6, 3}), withAlpha(pal::woodDark, 0.7f));
        p.fill(ellipse({x, 17}, {9, 4.5f}).shell(1.2f), withAlpha(pal::woodDark, 0.5f));
    }
    p.ink(pole, 3, kInk, 801);
    return tiled(std::move(c));
}

/// A twisted clothesline rope; sixteen twists per tile.
Sprite rope() {
    Canvas c(256, 16);
    Painter p(c);
    p.setTiling(256);
    Shape r = roundRect({-20, 4}, {276, 12}, 0);
    p.fill(r, [&](V2 q, float) {
        float twist = std::fmod(q.x + (q.y - 4) * 1.6f + 512, 16.0f) / 16.0f;
        float band = smoothstep(0.0f, 0.2f, twist) * (1 - smoothstep(0.55f, 0.75f, twist));
        Rgba col = mix(hex(0xD9C29A), hex(0xF6EBD2), band);
        return mix(col, hex(0xB89A70), smoothstep(8, 12, q.y) * 0.5f);
    });
    p.ink(r, 1.8f, kInk, 811);
    return tiled(std::move(c));
}

Sprite sunSprite() {
    Canvas c(256, 256);
    Painter p(c);
    drawSun(p, {128, 128}, 66, {.inkWidth = 5});
    return centred(std::move(c));
}

Sprite sunSmall() {
    Canvas c(128, 128);
    Painter p(c);
    drawSun(p, {64, 64}, 30, {.inkWidth = 3, .core = hex(0xFFC94A), .rayColor = pal::orange});
    return centred(std::move(c));
}

/// Soft radial glow for additive drawing: white-gold, fading to nothing at the rim.
Sprite sunGlow() {
    Canvas c(512, 512);
    Painter p(c);
    V2 ctr{256, 256};
    p.fill(circle(ctr, 256), [&](V2 q, float) {
        float t = clamp01(length(q - ctr) / 256);
        float a = std::pow(1 - t, 2.2f);
        return withAlpha(mix(hex(0xFFFBE8), pal::sun, smoothstep(0, 0.6f, t)), a);
    });
    return {std::move(c), pivotAtPixel(c, ctr), std::nullopt};
}

/// A soft beam of light, narrow at the top (the pivot) and widening as it falls.
Sprite lightShape() {
    Canvas c(512, 1024);
    Painter p(c);
    Shape beam = polygon({{176, 0}, {336, 0}, {500, 1024}, {12, 1024}});
    p.fill(beam, [&](V2 q, float d) {
        float t = q.y / 1024;
        // Clear edges show the player where the sunlight falls.
        float edge = smoothstep(0, 14 + 24 * t, -d);
        float rays = 0.86f + 0.14f * std::sin((q.x - 256) / (1 + t * 1.9f) * 0.07f);
        float a = 0.5f * (1 - smoothstep(0.7f, 1.0f, t)) * edge * rays;
        a += 0.18f * (1 - smoothstep(0, 30, -d)) * edge * (1 - t);
        return withAlpha(mix(hex(0xFFF6C8), pal::sun, t * 0.5f), a);
    });
    return finish(std::move(c), pivotAtPixel(c, {256, 0}), 0.015f, 0.0f);
}

/// The earth texture over `region`, read `shift` pixels further down its 256 x 256 tile: the
/// ground tile uses a shift of 128 so that its bottom row runs on into ground_dirt's top row.
void paintDirt(Painter& p, Box region, float shift) {
    p.setTiling(256, 256);
    p.fill(roundRect(region.lo, region.hi, 0), [&](V2 q, float) {
        V2 t{q.x, q.y + shift};
        float n = p.noise(t, 40, 841, 4);
        float m = p.noise(t, 12, 843, 2);
        Rgba col = mix(pal::dirt, pal::dirtDeep, smoothstep(0.3f, 0.75f, n));
        return scaled(col, 0.94f + 0.1f * m);
    });
    Rng rng(845);
    for (int i = 0; i < 14; ++i) {
        V2 s{rng.range(0, 256), rng.range(0, 256)};
        V2 r{rng.range(4, 9), rng.range(3, 6)};
        for (float dx : {-256.0f, 0.0f, 256.0f})
            for (float dy : {-512.0f, -256.0f, 0.0f, 256.0f}) {
                Shape pebble = ellipse(s + V2{dx, dy - shift}, r);
                Box b = pebble.box().intersected(region);
                if (b.lo.x >= b.hi.x || b.lo.y >= b.hi.y) continue;
                p.body(pebble, mix(pal::stone, pal::dirt, 0.35f),
                       {.highlight = 0.4f, .shadow = 0.3f});
                p.ink(pebble, 1.3f, withAlpha(kInk, 0.6f), 846 + i);
            }
    }
}

/// Grass-topped ground tile; its top edge is the walking surface near y = 26. Below it,
/// ground_dirt tiles on without a seam.
Sprite ground() {
    Canvas c(256, 128);
    Painter p(c);
    paintDirt(p, {{0, 30}, {256, 128}}, 128);
    p.setTiling(256);
    auto top = [](float x) {
        return 26 + 3 * std::sin(x * 2 * kPi / 128) + 2 * std::sin(x * 2 * kPi / 64 + 1);
    };
    // A soft shadow under the grass lip.
    p.fill(roundRect({0, 30}, {256, 70}, 0), [](V2 q, float) {
        return withAlpha(pal::dirtDeep, 0.45f * (1 - smoothstep(34, 68, q.y)));
    });
    Shape grass =
        below(top, -30, 286, 16, 46) -
        below([](float x) { return 42 + 3 * std::sin(x * 2 * kPi / 32); }, -30, 286, 30, 60);
    p.fill(grass, linear({0, 20}, pal::leafLight, {0, 46}, pal::grassDeep));
    p.ink(grass, 2.6f, kInk, 831);
    // Blades along the top, over the ink line; their positions repeat with the tile.
    for (int i = 0; i < 40; ++i) {
        float x = i * 6.4f + 2;
        V2 root{x, top(x) + 5};
        float h = 11 + 6 * hashUnit(i, 0, 829);
        Shape blade = taperedCapsule(root, root + V2{3 - 6 * hashUnit(i, 1, 829), -h}, 2.0f, 0.6f);
        p.fill(blade, mix(pal::leaf, pal::grassDeep, hashUnit(i, 2, 829)));
    }
    // No paper grain: it would not line up with ground_dirt's.
    return tiled(std::move(c), 0, 0);
}

/// Plain earth that tiles in both directions.
Sprite groundDirt() {
    Canvas c(256, 256);
    Painter p(c);
    paintDirt(p, {{0, 0}, {256, 256}}, 0);
    return {std::move(c), repeating(pivotAtPixel(c, {128, 128})), std::nullopt};
}

/// A muddy puddle: the place laundry must never touch.
Sprite defeatArea() {
    Canvas c(256, 96);
    Painter p(c);
    Shape mud = ellipse({128, 52}, {118, 34}).wobbled(5, 40, 851);
    p.fill(mud.grown(4), withAlpha(pal::dirtDeep, 0.5f));
    p.body(mud, pal::mud, {.highlight = 0.15f, .shadow = 0.3f, .rim = 8, .mottle = 0.08f});
    Shape puddle = ellipse({120, 50}, {80, 20}).wobbled(4, 30, 853);
    p.fill(puddle, linear({0, 30}, hex(0x8E7A66), {0, 70}, hex(0x5E4532)));
    p.fill(ellipse({100, 44}, {30, 4}), withAlpha(pal::skyLight, 0.45f));
    p.fill(ellipse({150, 56}, {18, 2.5f}), withAlpha(pal::skyLight, 0.35f));
    for (V2 b : {V2{70, 48}, V2{170, 44}, V2{140, 60}}) {
        Shape bubble = circle(b, 4);
        p.fill(bubble, withAlpha(pal::mud, 0.6f));
        p.ink(bubble, 1.2f, withAlpha(pal::inkDark, 0.8f), 855);
        p.fill(circle(b - V2{1.2f, 1.2f}, 1.1f), withAlpha(pal::white, 0.6f));
    }
    p.ink(puddle, 1.8f, withAlpha(pal::inkDark, 0.6f), 857);
    p.ink(mud, 3, kInk, 859);
    return centred(std::move(c));
}

Sprite cloud(int i) {
    Canvas c(512, 256);
    Painter p(c);
    float widths[] = {400, 340, 420};
    drawCloud(p, {256, 178}, widths[i], 861 + i * 17, 0.5f);
    return centred(std::move(c), 0.015f, 0.01f);
}

Sprite tree() {
    Canvas c(400, 560);
    Painter p(c);
    drawTree(p, {200, 548}, 520, 871, {.fruit = true, .inkWidth = 4});
    return finish(std::move(c), pivotAtPixel(c, {200, 548}));
}

Sprite bush() {
    Canvas c(256, 160);
    Painter p(c);
    drawBush(p, {128, 150}, 230, 881);
    return finish(std::move(c), pivotAtPixel(c, {128, 150}));
}

Sprite house() {
    Canvas c(512, 512);
    Painter p(c);
    drawHouse(p, {256, 490}, 380, 891);
    return finish(std::move(c), pivotAtPixel(c, {256, 490}));
}

/// A fence segment that tiles along x: two posts per 256 pixels, rails run through.
Sprite fence() {
    Canvas c(256, 128);
    Painter p(c);
    p.setTiling(256);
    drawFence(p, -64, 320, 122, 104, 128, 3);
    return finish(std::move(c), pivotAtPixel(c, {128, 122}), 0.02f, 0.01f);
}

Sprite backgroundSky() {
    Canvas c(1920, 1080);
    Painter p(c);
    drawSky(p, {{0, 0}, {1920, 1080}}, SkyMood::Day);
    // A bright haze where the sun usually is (white, so the blue does not turn green).
    p.fill(circle({1500, 260}, 900), [](V2 q, float) {
        float t = clamp01(length(q - V2{1500, 260}) / 900);
        return withAlpha(hex(0xFFFCF2), 0.4f * std::pow(1 - t, 2.0f));
    });
    return finish(std::move(c), pivotAtPixel(c, {960, 540}), 0.0f, 0.0f);
}

Sprite hillsLayer(bool near) {
    Canvas c(1920, 540);
    Painter p(c);
    p.setTiling(1920);
    Hills h;
    h.x0 = 0;
    h.x1 = 1920;
    h.period = 1920;
    h.bottom = 600;
    if (near) {
        h.baseY = 240;
        h.amp = 90;
        h.top = pal::grass;
        h.low = pal::grassDeep;
        h.rows = true;
        h.trees = 7;
        h.treeColor = pal::leafDeep;
        h.seed = 901;
        h.inkWidth = 4;
    } else {
        h.baseY = 250;
        h.amp = 120;
        h.top = hex(0xA9D9A8);
        h.low = hex(0x86C2A0);
        h.trees = 12;
        h.treeColor = hex(0x7FB89A);
        h.seed = 907;
        h.inkWidth = 3;
        h.inkAlpha = 0.45f;
    }
    drawHills(p, h);
    if (near) {
        Box band{{30, 380}, {1890, 530}};  // clear of the edges, so the tile stays seamless
        scatterMeadow(p, band, 0, 60, 911, 1.6f);
    }
    // The layer scrolls with a repeating wrap, which also wraps vertically: a clear bottom
    // row keeps bilinear sampling from bleeding the green into the (clear) top edge.
    for (int x = 0; x < c.width(); ++x) c.at(x, c.height() - 1) = {};
    return finish(std::move(c), repeating(pivotAtPixel(c, {960, 270})), 0.02f, 0.01f);
}

Sprite dropSprite() {
    Canvas c(32, 48);
    Painter p(c);
    Shape d = dropShape({16, 33}, 30);
    p.body(d, pal::water, {.highlight = 0.6f, .shadow = 0.25f, .rim = 5});
    p.fill(ellipse({12, 30}, {2.5f, 4.5f}), withAlpha(pal::white, 0.85f));
    p.ink(d, 2, pal::waterDeep, 921);
    return centred(std::move(c), 0.01f, 0.005f);
}

Sprite sparkleSprite() {
    Canvas c(64, 64);
    Painter p(c);
    drawTwinkle(p, {32, 32}, 28);
    p.fill(twinkle({32, 32}, 14, deg(45)), withAlpha(pal::white, 0.6f));
    return {std::move(c), pivotAtPixel(c, {32, 32}), std::nullopt};
}

}  // namespace

void addWorld(JobList& jobs) {
    jobs.push_back({"Sprites/World/stick", stick});
    jobs.push_back({"Sprites/World/rope", rope});
    jobs.push_back({"Sprites/World/sun", sunSprite});
    jobs.push_back({"Sprites/World/sun_glow", sunGlow});
    jobs.push_back({"Sprites/World/sun_small", sunSmall});
    jobs.push_back({"Sprites/World/light_shape", lightShape});
    jobs.push_back({"Sprites/World/ground", ground});
    jobs.push_back({"Sprites/World/ground_dirt", groundDirt});
    jobs.push_back({"Sprites/World/defeat_area", defeatArea});
    for (int i = 0; i < 3; ++i)
        jobs.push_back({"Sprites/World/cloud_" + std::to_string(i), [i] { return cloud(i); }});
    jobs.push_back({"Sprites/World/tree", tree});
    jobs.push_back({"Sprites/World/bush", bush});
    jobs.push_back({"Sprites/World/house", house});
    jobs.push_back({"Sprites/World/fence", fence});
    jobs.push_back({"Sprites/World/background_sky", backgroundSky});
    jobs.push_back({"Sprites/World/hills_far", [] { return hillsLayer(false); }});
    jobs.push_back({"Sprites/World/hills_near", [] { return hillsLayer(true); }});
    jobs.push_back({"Sprites/World/drop", dropSprite});
    jobs.push_back({"Sprites/World/sparkle", sparkleSprite});
}

}  // namespace artgen
