/*
 * Composes whole pictures from a SceneLayout, back to front: sky, sun and clouds, then the scenery
 * of the theme, then laundry lines and elves. The rooftop theme has its own branch and returns
 * early; the others share two layers of hills before splitting into a river bank or a meadow.
 * Positions are in a 1920 by 1080 space, and groundY ties the foreground pieces together. Many
 * scenery colours pass through moodTint so that they match the sky, and offsets of the scene seed
 * give the pieces different random details.
 */
#include "Scenes.h"

#include <cmath>

#include "ArtKit.h"
#include "Noise.h"

namespace artgen {
namespace {

constexpr float kW = 1920, kH = 1080;

// Pulls a colour towards the light of the mood: warmer for golden and sunset, greyer for cloudy.
// Day falls through to the default and keeps the colour as it is.
Rgba moodTint(SkyMood m, Rgba c) {
    switch (m) {
        case SkyMood::Golden:
            return mix(c, pal::sunDeep, 0.12f);
        case SkyMood::Sunset:
            return mix(c, hex(0xE0806A), 0.2f);
        case SkyMood::Cloudy:
            return desaturate(c, 0.25f);
        default:
            return c;
    }
}

void farHills(Painter& p, const SceneLayout& s, float baseY) {
    Hills far;
    far.baseY = baseY;
    far.amp = 70;
    // Ending 20 units below the picture keeps the inked bottom edge of the hills out of sight.
    far.bottom = kH + 20;
    far.top = moodTint(s.mood, hex(0xB5DDB8));
    far.low = moodTint(s.mood, hex(0x93C7A6));
    far.inkWidth = 3;
    far.inkAlpha = 0.4f;
    far.trees = 9;
    far.treeColor = moodTint(s.mood, hex(0x8CC0A0));
    far.seed = s.seed * 7 + 1;
    drawHills(p, far);
}

void midHills(Painter& p, const SceneLayout& s, float baseY) {
    Hills mid;
    mid.baseY = baseY;
    mid.amp = 55;
    mid.bottom = kH + 20;
    mid.top = moodTint(s.mood, pal::grass);
    mid.low = moodTint(s.mood, hex(0x6FB552));
    mid.rows = true;
    mid.inkWidth = 4;
    mid.inkAlpha = 0.7f;
    mid.seed = s.seed * 7 + 2;
    drawHills(p, mid);
}

void meadowGround(Painter& p, const SceneLayout& s) {
    auto top = tabulate(
        [g = s.groundY](float x) {
            return g + 18 * std::sin(x * 0.0021f + 1) + 9 * std::sin(x * 0.006f);
        },
        -100, kW + 100, 2);
    // The crest swings by at most 27 units around groundY, so the bound of 40 above never cuts it.
    // The sides and bottom overshoot the picture, leaving only the crest line of the outline
    // visible.
    Shape ground = below(top, -60, kW + 60, s.groundY - 40, kH + 40);
    Rgba hi = moodTint(s.mood, pal::leafLight), lo = moodTint(s.mood, pal::grass);
    p.fill(ground, [&](V2 q, float) {
        float t = clamp01((q.y - top(q.x)) / 200);
        Rgba c = mix(hi, lo, smoothstep(0, 1, t));
        return scaled(c, 0.95f + 0.1f * p.noise(q, 70, s.seed + 31, 3));
    });
    p.ink(ground, 4.5f, kInk, s.seed + 33);
}

void drawPath(Painter& p, const SceneLayout& s) {
    std::vector<V2> left, right;
    for (int i = 0; i <= 40; ++i) {
        float t = i / 40.0f;  // 0 at the horizon, 1 at the bottom edge
        // Squaring t imitates perspective, with rows close together at the horizon and far apart
        // near the viewer. At t = 0.5 the path is at y = 795 with a half width of 72.5. The start
        // at 690 is fixed and doesn't follow groundY.
        float y = lerp(690, kH + 30, t * t);
        float x = 960 + 140 * std::sin(t * 4.2f + 0.6f) * (0.3f + t);
        float w = lerp(10, 260, t * t);
        left.push_back({x - w, y});
        right.push_back({x + w, y});
    }
    std::vector<V2> pts = left;
    // The right side is added in reverse, so the outline goes down one edge and back up the other
    // without crossing itself.
    pts.insert(pts.end(), right.rbegin(), right.rend());
    Shape path = polygon(pts);
    p.fill(path, [&](V2 q, float) {
        float t = clamp01((q.y - 690) / 400);
        return scaled(mix(hex(0xF3DDAE), hex(0xE2BF86), t), 0.95f + 0.1f * p.noise(q, 40, 77, 2));
    });
    p.ink(path, 3.5f, withAlpha(kInk, 0.8f), 79);
    Rng rng(s.seed + 81);
    for (int i = 0; i < 18; ++i) {
        float t = rng.range(0.2f, 1.0f);
        float y = lerp(690, kH, t * t);
        // Repeats the centre line and half width used for the path, so change both together. The
        // factor 0.7 keeps pebbles away from the edges.
        float x = 960 + 140 * std::sin(t * 4.2f + 0.6f) * (0.3f + t) +
                  rng.range(-0.7f, 0.7f) * lerp(10, 260, t * t);
        Shape pebble = ellipse({x, y}, V2{10, 6} * (0.4f + t));
        p.body(pebble, pal::stone, {.highlight = 0.4f, .shadow = 0.3f});
    }
}

/// Roofs drawn on their own layer and blended towards the sky colour by `haze`.
void hazyRooftops(Painter& p, const SceneLayout& s, Box b, uint32_t seed, float haze) {
    // A separate transparent layer lets the haze touch the roofs alone and not the sky already
    // painted. It has the size, scale and offset of the target, so it can be drawn back at 0, 0.
    Canvas layer(p.canvas().width(), p.canvas().height());
    {
        Painter on(layer, p.scale(), p.offset());
        drawRooftops(on, b, seed, s.mood == SkyMood::Sunset);
    }
    Rgba tint = moodTint(s.mood, hex(0xB9D4E6));
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            Px& q = layer.at(x, y);
            if (q.a <= 0) continue;
            // Colours here are premultiplied by alpha, so the tint is too; otherwise soft edges
            // would turn too bright. With alpha 0.5, red 0.2, tint red 0.8 and haze 0.65, red
            // becomes 0.2 + (0.4 - 0.2) * 0.65 = 0.33.
            q = {lerp(q.r, tint.r * q.a, haze), lerp(q.g, tint.g * q.a, haze),
                 lerp(q.b, tint.b * q.a, haze), q.a};
        }
    p.canvas().draw(layer, 0, 0);
}

/// A flat roof terrace with a tiled ledge, a brick face and potted plants.
void drawTerrace(Painter& p, const SceneLayout& s) {
    float g = s.groundY;
    Shape face = roundRect({-40, g + 16}, {kW + 40, kH + 40}, 0);
    Rgba brick = moodTint(s.mood, hex(0xD9906A));
    p.fill(face, [&](V2 q, float) {
        float row = std::floor((q.y - g - 16) / 34);
        float off = std::fmod(row, 2.0f) * 40;
        // Bricks are 80 by 34, with every other row moved by half a brick. Adding 800, ten whole
        // bricks, keeps the value positive left of x = 0 without moving the pattern.
        float bx = std::fmod(q.x + off + 800, 80.0f), by = std::fmod(q.y - g - 16, 34.0f);
        // Each factor is 1 inside a brick and falls to 0 within 3 units of its edges, so mortar is
        // strongest in the joints; the larger of the two directions wins.
        float mortar = std::max(1 - smoothstep(0, 3, bx) * (1 - smoothstep(77, 80, bx)),
                                1 - smoothstep(0, 3, by) * (1 - smoothstep(31, 34, by)));
        Rgba c =
            mix(brick, shade(brick, 0.2f), hashUnit(int((q.x + off) / 80), int(row), 5) * 0.5f);
        c = mix(c, moodTint(s.mood, hex(0xF0DCC0)), mortar * 0.8f);
        return mix(c, shade(brick, 0.4f), smoothstep(g + 16, kH, q.y) * 0.3f);
    });
    p.ink(face, 4, kInk, s.seed + 61);
    Shape ledge = roundRect({-40, g - 10}, {kW + 40, g + 24}, 8);
    p.body(ledge, moodTint(s.mood, hex(0xE8D8C0)), {.highlight = 0.4f, .shadow = 0.3f, .rim = 10});
    for (float x = 0; x < kW; x += 96)
        p.fill(capsule({x, g - 6}, {x, g + 20}, 1.5f), withAlpha(pal::inkSoft, 0.5f));
    p.ink(ledge, 4, kInk, s.seed + 63);
    Rng rng(s.seed + 65);
    for (float x : {120.0f, 1250.0f, 1650.0f}) {
        V2 base{x + rng.range(-40, 40), g - 8};
        // The bush stands 50 above the foot of the pot and is painted first, so the rim, 62 to 48
        // above the foot, hides its flat underside.
        drawBush(p, base - V2{0, 50}, 120, s.seed + int(x), moodTint(s.mood, pal::leaf));
        Shape pot =
            polygon({base + V2{-46, -58}, base + V2{46, -58}, base + V2{34, 0}, base + V2{-34, 0}})
                .grown(3);
        p.body(pot, moodTint(s.mood, hex(0xD47A52)), {.highlight = 0.35f, .shadow = 0.3f});
        p.fill(roundRect(base + V2{-50, -62}, base + V2{50, -48}, 5),
               moodTint(s.mood, hex(0xE08E62)));
        p.ink(pot, 3.5f, kInk, s.seed + int(x) + 1);
    }
}

void drawLines(Painter& p, const SceneLayout& s) {
    for (const SceneLine& l : s.lines) {
        // Pole feet: on the terrace, in the grass, or on the river's bank (not in the water).
        float ground = s.theme == Theme::Rooftop     ? s.groundY
                       : s.theme == Theme::Riverside ? s.groundY + 85
                                                     : s.groundY + 30;
        // Grass and bank crests dip at most 27 units, to groundY + 27 and groundY + 82, so feet at
        // 30 and 85 stay on the ground. The maximum keeps them at least 10 below the lower rope
        // end, so a pole cannot turn upside down.
        drawClothesline(p, l.a, l.b, l.sag, std::max(ground, std::max(l.a.y, l.b.y) + 10), l.k,
                        l.items, l.poles, 3.5f);
    }
}

void drawElves(Painter& p, const SceneLayout& s) {
    for (const SceneElf& e : s.elves) {
        p.fill(ellipse(e.feet + V2{0, 2}, V2{26, 6} * e.k), withAlpha(pal::inkDark, 0.2f));
        // Puts the origin at the feet and scales by k, so the elf grows upwards from its shadow.
        Painter sub = p.sub(e.feet, e.k);
        drawElf(sub, e.kind, e.face);
    }
}

}  // namespace

// Lays one colour over the whole picture, so call it after whatever it should tint; its alpha
// decides how much shows through.
void washScene(Painter& p, Rgba c) {
    p.fill(roundRect({0, 0}, {kW, kH}, 0), c);
}

void drawScene(Painter& p, const SceneLayout& s) {
    drawSky(p, {{0, 0}, {kW, kH}}, s.mood);
    if (s.sunR > 0) {
        p.glow(circle(s.sun, s.sunR), s.sunR * 3.5f, withAlpha(pal::sunLight, 0.5f));
        drawSun(p, s.sun, s.sunR, {.face = s.sunFace, .inkWidth = 5});
    }
    for (size_t i = 0; i < s.clouds.size(); ++i)
        drawCloud(p, s.clouds[i].first, s.clouds[i].second, s.seed * 13 + uint32_t(i), 0.45f,
                  s.mood == SkyMood::Sunset ? hex(0xF8C9B8) : pal::white);

    if (s.theme == Theme::Rooftop) {
        // Hazy distant roofs, nearer roofs, then the flat terrace the laundry stands on.
        hazyRooftops(p, s, {{0, 520}, {kW, kH}}, s.seed + 300, 0.65f);
        hazyRooftops(p, s, {{-40, 660}, {kW + 40, kH}}, s.seed + 400, 0.22f);
        // Goes before the terrace so that the ledge covers the rounded foot of the trunk.
        if (s.trees)
            drawTree(p, {1780, s.groundY - 10}, 400, s.seed + 5,
                     {.leaves = moodTint(s.mood, pal::leaf), .inkWidth = 4});
        drawTerrace(p, s);
        drawLines(p, s);
        drawElves(p, s);
        return;
    }

    farHills(p, s, 640);
    midHills(p, s, 760);
    if (s.house) drawHouse(p, {1500, 770}, 220, s.seed + 3, pal::roof);
    if (s.trees) {
        TreeStyle ts{.leaves = moodTint(s.mood, pal::leaf), .fruit = true, .inkWidth = 4};
        drawTree(p, {150, 900}, 560, s.seed + 7, ts);
        ts.fruit = false;
        ts.leaves = moodTint(s.mood, hex(0x8DCB62));
        drawTree(p, {1780, 820}, 380, s.seed + 9, ts);
    }
    if (s.theme == Theme::Riverside) {
        // The river runs behind the bank; both follow groundY (870 by default).
        drawRiver(p, 0, kW, s.groundY - 65, s.groundY + 35, s.seed + 11);
        // Only the ground is drawn with the lowered copy. Lines and elves still get the original
        // layout, whose groundY the pole offset for this theme is based on.
        SceneLayout bank = s;
        bank.groundY = s.groundY + 55;
        meadowGround(p, bank);
        scatterMeadow(p, {{0, s.groundY + 80}, {kW, kH}}, 160, 26, s.seed + 13, 2.0f);
    } else {
        meadowGround(p, s);
        if (s.path) drawPath(p, s);
        // Scattered after the path, so grass and flowers can overlap its edges.
        scatterMeadow(p, {{0, s.groundY + 30}, {kW, kH}}, 220, 40, s.seed + 13, 2.0f);
        drawBush(p, {420, s.groundY + 40}, 260, s.seed + 15, moodTint(s.mood, pal::leaf));
    }
    if (s.fence) drawFence(p, 1240, 1980, s.groundY + 60, 110, 120, 3.5f);
    drawLines(p, s);
    drawElves(p, s);
    if (s.bunting) {
        // The strings begin and end outside the picture and hang in front of everything else.
        // Seeds 1 and 3 start them on different flag colours.
        drawBunting(p, {-20, 40}, {700, 70}, 70, 46, 1);
        drawBunting(p, {1220, 70}, {1940, 40}, 70, 46, 3);
    }
}

}  // namespace artgen
