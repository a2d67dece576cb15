// Full screens and big pieces: the logo, splash panels, backgrounds of the menu, level
// select, loading and ending screens, the result banners and the pause panel.

#include <cmath>

#include "ArtKit.h"
#include "Noise.h"
#include "Scenes.h"

namespace artgen {
namespace {

// Paints the large pictures of the interface and queues them as named sprite jobs. Backgrounds
// start as SceneLayout values that describe sky, laundry and elves; drawScene turns them into
// pixels, and an optional wash tints the result. The logo, splash panels, banners and pause panel
// are layered by hand instead, from back to front on one canvas. Nearly all of them end in
// whole(), which puts the pivot in the centre, while the health splash takes nine-slice borders.
// Coordinates are fixed pixels of each picture's own canvas.
Sprite whole(Canvas&& c, float fibres = 0.02f, float grain = 0.008f) {
    // The size is read before c is given away, since a moved-from canvas need not keep its width
    // and height.
    Meta m = pivotAtPixel(c, {c.width() * 0.5f, c.height() * 0.5f});
    return finish(std::move(c), m, fibres, grain);
}

/// Draws an elf into its own layer and pastes it back as a one-colour silhouette.
void elfSilhouette(Canvas& c, V2 feet, float k, ElfKind kind, Rgba color) {
    // The elf gets a layer of its own because the tint applies to a whole canvas; on c it would
    // recolour everything already painted. The layer has the same size as c, so it goes back at 0,
    // 0 with no offset to work out.
    Canvas layer(c.width(), c.height());
    Painter lp(layer);
    // Makes `feet` the origin of the elf's own coordinates and scales them by k.
    Painter sub = lp.sub(feet, k);
    drawElf(sub, kind);
    layer.tint(color);
    c.draw(layer, 0, 0);
}

Sprite logo() {
    Canvas c(1024, 640);
    Painter p(c);
    V2 sc{512, 250};
    float r = 150;
    // The halo is painted here, behind the sun, and the sun's own glow is switched off below so
    // that there are not two.
    p.glow(circle(sc, r), 150, withAlpha(pal::sunLight, 0.75f));
    drawSun(p, sc, r, {.glow = false, .inkWidth = 7});
    // The hill the elves stand on.
    Shape hill = ellipse({512, 720}, {430, 200}) & roundRect({0, 0}, {1024, 634}, 0);
    // The ellipse peaks at 720 - 200 = y 520, and the rectangle cuts it flat at y 634, which
    // leaves 6 px of canvas under the hill for the outline.
    p.shadow(hill, {0, 6}, 8, withAlpha(pal::inkDark, 0.25f));
    p.body(hill, pal::grass, {.highlight = 0.4f, .shadow = 0.2f, .rim = 30});
    scatterMeadow(p, {{220, 550}, {804, 620}}, 40, 14, 61, 1.4f);
    // The outline follows the meadow, so grass and flowers do not cover it.
    p.ink(hill, 7, kInk, 63);
    // Clothesline across the sun, with a little laundry drying.
    drawClothesline(p, {150, 318}, {874, 318}, 56, 600, 0.9f,
                    {{ClothKind::Shirt, 0.16f, 1},
                     {ClothKind::Sock, 0.34f, 0},
                     {ClothKind::Towel, 0.66f, 0},
                     {ClothKind::Dress, 0.85f, 2}},
                    true, 5);
    Rgba sil = hex(0x5A3A28);
    // These write straight to c, after the sun, hill and laundry, so the elves stand in front of
    // all three. The middle one is larger and 12 px lower, which brings it forward.
    elfSilhouette(c, {392, 600}, 1.3f, ElfKind::Fei, sil);
    elfSilhouette(c, {512, 612}, 1.45f, ElfKind::Cheng, sil);
    elfSilhouette(c, {632, 600}, 1.3f, ElfKind::Feng, sil);
    drawTwinkle(p, {120, 140}, 26);
    drawTwinkle(p, {900, 120}, 22, 1, deg(15));
    drawTwinkle(p, {950, 470}, 14);
    drawTwinkle(p, {70, 480}, 12);
    return whole(std::move(c));
}

Sprite splashStudio() {
    Canvas c(512, 512);
    Painter p(c);
    V2 ctr{256, 256};
    Shape badge = circle(ctr, 200);
    p.shadow(badge, {0, 10}, 12, withAlpha(pal::inkDark, 0.3f));
    p.fill(badge, radial(ctr - V2{40, 60}, 260, pal::cream, pal::parchment));
    p.ink(badge, 9, kInk, 71);
    p.fill(circle(ctr, 176).shell(3), withAlpha(pal::parchmentDeep, 0.9f));
    // A ring of dots, like a stamp.
    for (int i = 0; i < 28; ++i)
        p.fill(circle(ctr + fromAngle(i * 2 * kPi / 28) * 188, 3.2f), pal::inkSoft);
    drawSun(p, ctr + V2{0, -70}, 44, {.face = false, .inkWidth = 4});
    // A pencil and a leaf, crossed: things made by hand.
    V2 a = ctr + V2{-95, 95}, b = ctr + V2{85, -45};
    Shape pencil = capsule(a, b, 20);
    p.body(pencil, pal::sun, {.highlight = 0.4f, .shadow = 0.3f});
    // dir runs from the sharpened end at a to the rubber at b. Its perpendicular, (-dir.y, dir.x),
    // times 20 gives the tip a base as wide as the pencil's body, with the point 46 px beyond a.
    V2 dir = normalized(b - a);
    Shape tip =
        polygon({a + V2{-dir.y, dir.x} * 20, a - V2{-dir.y, dir.x} * 20, a - dir * 46}).grown(2);
    p.body(tip, pal::woodLight, {.highlight = 0.3f, .shadow = 0.3f});
    p.fill(circle(a - dir * 38, 7), pal::inkDark);
    // A radius of 21 against the body's 20 lets the metal band stand out slightly at both sides.
    Shape ferrule = capsule(b - dir * 18, b - dir * 4, 21);
    p.fill(ferrule, hex(0xC9CDD3));
    p.fill(circle(b + dir * 8, 20), pal::rose);
    // One outline round the union keeps ink lines from appearing where the wood, tip and rubber
    // meet. The leaf comes afterwards and so crosses over the pencil.
    p.ink(pencil | tip | circle(b + dir * 8, 20), 6, kInk, 73);
    Shape leaf = leafShape(ctr + V2{90, 100}, ctr + V2{-60, -20}, 90);
    p.body(leaf, pal::leaf, {.highlight = 0.4f, .shadow = 0.3f});
    p.fill(polyline({ctr + V2{84, 94}, ctr + V2{-40, -4}}, 2.2f), pal::leafDeep);
    p.ink(leaf, 6, kInk, 75);
    return whole(std::move(c), 0.02f, 0.01f);
}

Sprite splashHealth() {
    Canvas c(1024, 576);
    Painter p(c);
    Shape panel = roundRect({24, 20}, {1000, 548}, 60);
    p.shadow(panel, {0, 10}, 12, withAlpha(pal::inkDark, 0.25f));
    p.fill(panel, linear({0, 20}, pal::cream, {0, 548}, pal::parchment));
    p.fill(panel, [](V2, float d) {
        return withAlpha(pal::parchmentDeep, 0.45f * (1 - smoothstep(0, 16, -d)));
    });
    p.fill(roundRect({50, 46}, {974, 522}, 40).shell(3), withAlpha(pal::parchmentDeep, 0.9f));
    p.ink(panel, 8, kInk, 81);
    // The stars belong to the corners: the first covers about x 56 to 84, within the border of
    // 100, so stretching the panel does not distort them.
    for (V2 q : {V2{70, 66}, V2{954, 66}, V2{70, 502}, V2{954, 502}})
        drawStar(p, q, 14, pal::sun, 3);
    // The largest corner, the inner line's, ends at 50 + 40 = 90, also inside the border.
    return finish(std::move(c), nineSlice(100), 0.012f, 0.006f);
}

SceneLayout menuScene() {
    SceneLayout s;
    s.seed = 11;
    s.sun = {300, 230};
    s.sunR = 115;
    s.clouds = {{{760, 170}, 300}, {{1340, 110}, 240}, {{1720, 250}, 280}};
    s.fence = true;
    // Both lines meet at (1420, 580), so they read as one long clothesline with a support in the
    // middle. Move that point in both entries or the rope breaks.
    s.lines = {
        {{1000, 560},
         {1420, 580},
         60,
         1.5f,
         {{ClothKind::Shirt, 0.2f, 0}, {ClothKind::Sock, 0.45f, 0}, {ClothKind::Towel, 0.72f, 0}}},
        {{1420, 580},
         {1840, 560},
         60,
         1.5f,
         {{ClothKind::Dress, 0.3f, 0},
          {ClothKind::Trousers, 0.62f, 0},
          {ClothKind::Sock, 0.86f, 1}}}};
    s.elves = {{ElfKind::Fei, {560, 985}, 1.9f},
               {ElfKind::Cheng, {720, 1010}, 1.9f, ElfFace::Happy},
               {ElfKind::Feng, {880, 990}, 1.9f}};
    s.house = false;
    return s;
}

Sprite sceneSprite(const SceneLayout& layout, Rgba wash = {0, 0, 0, 0}) {
    Canvas c(1920, 1080);
    Painter p(c);
    drawScene(p, layout);
    // The default wash has zero alpha and is skipped. A real one goes on after the scene and so
    // tints everything in it.
    if (wash.a > 0) washScene(p, wash);
    return whole(std::move(c), 0.015f, 0.006f);
}

SceneLayout levelSelectScene() {
    SceneLayout s;
    s.seed = 23;
    s.sun = {1600, 330};
    s.sunR = 90;
    s.clouds = {{{380, 200}, 260}, {{980, 130}, 220}};
    s.house = false;
    s.path = true;
    s.bunting = true;
    s.groundY = 850;
    // The lines mirror each other: 1920 - 420 = 1500 and 1920 - 60 = 1860. The 1080 px between
    // them stay free of laundry.
    s.lines = {{{60, 640},
                {420, 660},
                50,
                1.1f,
                {{ClothKind::Towel, 0.3f, 1}, {ClothKind::Sock, 0.62f, 2}}},
               {{1500, 660},
                {1860, 640},
                50,
                1.1f,
                {{ClothKind::Shirt, 0.35f, 1}, {ClothKind::Dress, 0.7f, 1}}}};
    return s;
}

SceneLayout loadingScene() {
    SceneLayout s;
    s.seed = 31;
    s.mood = SkyMood::Golden;
    s.sun = {960, 640};
    s.sunR = 170;
    s.clouds = {{{300, 260}, 280}, {{1620, 200}, 320}};
    s.house = false;
    s.trees = true;
    // The outer ends lie at x -40 and 1960, beyond the 1920 px canvas, so the ropes run off the
    // picture instead of ending in view.
    s.lines = {{{-40, 250},
                {560, 300},
                70,
                1.2f,
                {{ClothKind::Sock, 0.35f, 0}, {ClothKind::Shirt, 0.7f, 2}},
                false},
               {{1360, 300},
                {1960, 250},
                70,
                1.2f,
                {{ClothKind::Towel, 0.3f, 2}, {ClothKind::Sock, 0.65f, 1}},
                false}};
    return s;
}

SceneLayout endingScene() {
    SceneLayout s;
    s.seed = 41;
    s.mood = SkyMood::Sunset;
    s.sun = {1540, 690};
    s.sunR = 150;
    s.sunFace = true;
    s.clouds = {{{420, 180}, 300}, {{1100, 260}, 240}};
    s.house = false;
    s.lines = {{{200, 600},
                {800, 630},
                70,
                1.5f,
                {{ClothKind::Shirt, 0.15f, 3},
                 {ClothKind::Dress, 0.38f, 1},
                 {ClothKind::Towel, 0.62f, 1},
                 {ClothKind::Trousers, 0.85f, 2}}}};
    // Moving these elves also means adjusting the firefly gap in ending(), which is a fixed range
    // of x.
    s.elves = {{ElfKind::Feng, {980, 975}, 2.0f, ElfFace::Happy},
               {ElfKind::Fei, {1140, 1000}, 2.0f, ElfFace::Happy},
               {ElfKind::Cheng, {1300, 980}, 2.0f, ElfFace::Happy}};
    return s;
}

Sprite ending() {
    Canvas c(1920, 1080);
    Painter p(c);
    // Calls drawScene directly rather than sceneSprite, because stars and fireflies have to be
    // added after the wash and before the canvas is finished.
    drawScene(p, endingScene());
    washScene(p, withAlpha(hex(0xFF9A60), 0.08f));
    // First stars and fireflies of the evening.
    Rng rng(43);
    for (int i = 0; i < 14; ++i)
        drawTwinkle(p, {rng.range(40, 1880), rng.range(20, 260)}, rng.range(8, 16), 0.9f);
    for (int i = 0; i < 16; ++i) {
        V2 q{rng.range(100, 1820), rng.range(760, 1040)};
        // The gap reaches 100 px past the outer elves at x 980 and 1300. Both coordinates are
        // drawn before the test, so a skipped firefly still uses up its random numbers and leaves
        // the positions of the others unchanged. Fewer than 16 may appear.
        if (q.x > 880 && q.x < 1400) continue;  // keep the elves' faces clear
        p.glow(circle(q, 3), 22, withAlpha(hex(0xFFF2A0), 0.8f), true);
        p.fill(circle(q, 3.5f), hex(0xFFF7C8));
    }
    return whole(std::move(c), 0.015f, 0.006f);
}

/// A ribbon banner with folded tails; the middle stays plain for the game's text.
void drawRibbon(Painter& p, Rgba band, Rgba tails, uint32_t seed) {
    for (int side = -1; side <= 1; side += 2) {
        // side mirrors the tail about x 512. The right one starts at 892 and reaches 1012, the
        // left one goes from 132 to 12, so the ribbon needs a canvas 1024 px wide. The point at x
        // + side * 88 forms the notch.
        float x = 512 + side * 380;
        Shape tail = polygon({{x, 150},
                              {x + side * 120, 150},
                              {x + side * 88, 205},
                              {x + side * 120, 262},
                              {x, 262}});
        p.shadow(tail, {0, 6}, 6, withAlpha(pal::inkDark, 0.25f));
        p.body(tail, tails, {.highlight = 0.25f, .shadow = 0.3f, .seed = seed});
        // The offsets give each outline its own seed: for 91 the tails get 92 and 94, the folds 95
        // and 97, and the band 100.
        p.ink(tail, 6, kInk, seed + side + 2);
        // A dark triangle below the end of the band, where the ribbon seems to turn behind itself.
        // The band is painted later and hides its upper corner.
        Shape fold = polygon({{x - side * 6, 232}, {x + side * 40, 262}, {x - side * 6, 262}});
        p.fill(fold, shade(tails, 0.45f));
        p.ink(fold, 4, kInk, seed + side + 5);
    }
    Shape mid = roundRect({120, 110}, {904, 236}, 26);
    p.shadow(mid, {0, 8}, 8, withAlpha(pal::inkDark, 0.3f));
    p.fill(mid, linear({0, 110}, lighten(band, 0.25f), {0, 236}, band));
    p.fill(roundRect({150, 124}, {874, 134}, 5), withAlpha(pal::white, 0.4f));
    p.fill(roundRect({140, 124}, {884, 222}, 18).shell(3), withAlpha(shade(band, 0.35f), 0.6f));
    // The band covers x 120 to 904, past the tails' inner edges at 132 and 892, so their outlines
    // there are hidden.
    p.ink(mid, 7, kInk, seed + 9);
}

Sprite winBanner() {
    Canvas c(1024, 320);
    Painter p(c);
    // Painted before the ribbon, so that only the light around it remains visible.
    p.glow(ellipse({512, 170}, {420, 90}), 60, withAlpha(pal::sunLight, 0.6f));
    drawRibbon(p, pal::sun, pal::orange, 91);
    drawSun(p, {512, 70}, 44, {.inkWidth = 5});
    drawStar(p, {260, 70}, 30, pal::sun, 5, deg(-12));
    drawStar(p, {764, 70}, 30, pal::sun, 5, deg(12));
    drawTwinkle(p, {180, 110}, 16);
    drawTwinkle(p, {850, 106}, 14);
    return whole(std::move(c), 0.015f, 0.008f);
}

Sprite loseBanner() {
    Canvas c(1024, 320);
    Painter p(c);
    drawRibbon(p, hex(0x9FB7CC), hex(0x7C93AC), 101);
    // A small glum cloud with a few drops: the laundry got muddy.
    for (float x : {476.0f, 512.0f, 548.0f}) {
        // The middle drop hangs 8 px lower than its neighbours. Comparing floats exactly works
        // here because x takes its values from the same literals.
        Shape d = dropShape({x, 112 + (x == 512.0f ? 8.0f : 0.0f)}, 20);
        p.body(d, pal::water, {.highlight = 0.5f, .shadow = 0.2f});
        p.ink(d, 3, pal::waterDeep, 103);
    }
    V2 cc{512, 78};
    // The cloud is painted over the drops, so they seem to fall from beneath it.
    drawCloud(p, cc, 164, 105, 0.9f, hex(0xD8E0EA));
    for (int side = -1; side <= 1; side += 2) {
        p.fill(ellipse(cc + V2{side * 20.0f, 2}, {3.2f, 4.2f}), kInk);
        // The inner end of each brow is 3 px higher than the outer one, which gives the worried
        // slant.
        p.fill(capsule(cc + V2{side * 14.0f, -8}, cc + V2{side * 26.0f, -5}, 1.3f), kInk);
    }
    // With y growing downwards, angles from 215 to 325 trace the upper part of the circle, so the
    // mouth curves down at its ends.
    p.fill(arc(cc + V2{0, 18}, 8, deg(215), deg(325), 2.2f), kInk);
    return whole(std::move(c), 0.015f, 0.008f);
}

Sprite pausePanel() {
    Canvas c(720, 900);
    Painter p(c);
    Shape panel = roundRect({24, 70}, {696, 870}, 64);
    p.shadow(panel, {0, 12}, 14, withAlpha(pal::inkDark, 0.3f));
    p.fill(panel, linear({0, 70}, pal::cream, {0, 870}, pal::parchment));
    p.fill(panel, [](V2, float d) {
        return withAlpha(pal::parchmentDeep, 0.45f * (1 - smoothstep(0, 18, -d)));
    });
    // The inner line starts at y 150, 20 px under the tab's lower edge, so the tab does not cover
    // it.
    p.fill(roundRect({52, 150}, {668, 842}, 44).shell(3), withAlpha(pal::parchmentDeep, 0.9f));
    p.ink(panel, 8, kInk, 111);
    // Header tab, a clothesline with two pegs across the top.
    Shape tab = roundRect({150, 24}, {570, 130}, 40);
    // The tab reaches from y 24 to 130 and the panel starts at 70, so it overlaps the top by 60 px
    // and must be painted after the panel.
    p.shadow(tab, {0, 6}, 6, withAlpha(pal::inkDark, 0.25f));
    p.fill(tab, linear({0, 24}, lighten(pal::sun, 0.2f), {0, 130}, pal::sunDeep));
    p.fill(roundRect({186, 38}, {534, 50}, 6), withAlpha(pal::white, 0.45f));
    p.ink(tab, 7, kInk, 113);
    // The pegs are placed 240 px either side of the centre at 360, each 30 px outside the tab. The
    // shift of 21 is 14 of the peg's own units at scale 1.5.
    for (float x : {120.0f, 600.0f}) {
        Painter peg = p.sub({x - 21, 36}, 1.5f);
        drawPeg(peg);
    }
    return whole(std::move(c), 0.012f, 0.006f);
}

}  // namespace

// Scene layouts are built inside the lambdas, when a job runs. Only the level select picture
// passes a wash here; the ending applies its own.
void addUiScreens(JobList& jobs) {
    jobs.push_back({"Sprites/UI/logo", logo});
    jobs.push_back({"Sprites/UI/splash_studio", splashStudio});
    jobs.push_back({"Sprites/UI/splash_health", splashHealth});
    jobs.push_back({"Sprites/UI/menu_background", [] { return sceneSprite(menuScene()); }});
    jobs.push_back({"Sprites/UI/levelselect_background",
                    [] { return sceneSprite(levelSelectScene(), withAlpha(pal::cream, 0.12f)); }});
    jobs.push_back({"Sprites/UI/loading_background", [] { return sceneSprite(loadingScene()); }});
    jobs.push_back({"Sprites/UI/win_banner", winBanner});
    jobs.push_back({"Sprites/UI/lose_banner", loseBanner});
    jobs.push_back({"Sprites/UI/pause_panel", pausePanel});
    jobs.push_back({"Sprites/UI/ending_background", ending});
}

}  // namespace artgen
