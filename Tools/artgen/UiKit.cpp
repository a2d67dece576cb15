// The basic UI kit: panels, buttons, toggles, sliders and bars. Stretchable pieces are
// 9-sliced; their borders cover the rounded corners and the ink line.

#include "ArtKit.h"

namespace artgen {
namespace {

// Paints the stretchable and fixed widgets of the interface and queues them as named sprite jobs.
// Each painted widget is layered on its own canvas from shadow to fill to ink, then finished with
// a nine-slice border, a pivot or neither. drawPanel and drawButton hold the layering shared by
// the light and dark panels and by the two button states. Pieces that replace or cover each other
// repeat the same rectangle and borders, so a change to one has to be made to its partner too.
constexpr float kUiInk = 6;

/// A parchment panel: soft shadow, cream body with a faint stitched inner line.
void drawPanel(Painter& p, Box b, float radius, Rgba top, Rgba bottom, Rgba inner, Rgba inkColor,
               float inkW) {
    Shape s = roundRect(b.lo, b.hi, radius);
    p.shadow(s, {0, 7}, 7, withAlpha(pal::inkDark, 0.28f));
    p.fill(s, linear(b.lo, top, {b.lo.x, b.hi.y}, bottom));
    // Pigment pooling just inside the edge gives the painted-paper feel.
    p.fill(s, [&](V2, float d) {
        // d is the signed distance to the outline, negative inside. The tint is 0.35 at the edge,
        // half that 5 px in, and gone from 10 px inwards.
        return withAlpha(shade(bottom, 0.4f), 0.35f * (1 - smoothstep(0, 10, -d)));
    });
    // The inner line sits 15 px in and uses a radius 12 smaller, here 46 - 12 = 34, so its corners
    // follow the outer ones. The radius passed in must stay above 12.
    Shape innerLine = roundRect(b.lo + V2{15, 15}, b.hi - V2{15, 15}, radius - 12).shell(2.5f);
    p.fill(innerLine, inner);
    p.ink(s, inkW, inkColor, 17);
}

Sprite panel() {
    Canvas c(256, 256);
    Painter p(c);
    drawPanel(p, {{8, 6}, {248, 244}}, 46, pal::cream, pal::parchment,
              withAlpha(pal::parchmentDeep, 0.9f), kInk, kUiInk);
    // The outer corner ends at 8 + 46 = 54 and the inner line's at 23 + 34 = 57, so a border of 72
    // keeps both out of the stretched middle.
    return finish(std::move(c), nineSlice(72), 0.012f, 0.006f);
}

Sprite panelDark() {
    Canvas c(256, 256);
    Painter p(c);
    // Same box, radius and borders as the light panel, so the two can be exchanged without a
    // layout change. The body colours are slightly translucent.
    drawPanel(p, {{8, 6}, {248, 244}}, 46, withAlpha(hex(0x8A5E3F), 0.94f),
              withAlpha(hex(0x6E4630), 0.94f), withAlpha(pal::woodLight, 0.55f), pal::inkDark,
              kUiInk);
    return finish(std::move(c), nineSlice(72), 0.012f, 0.006f);
}

/// A chunky sunny button with a darker lip below it; `pressed` sinks it onto the lip.
void drawButton(Painter& p, Box b, float radius, Rgba face, Rgba lip, bool pressed) {
    // With the box from y 6 to 118, the face covers 6 to 106 when released and 14 to 114 when
    // pressed, so the visible lip shrinks from 12 px to 4. The sink must stay below lipH, or the
    // face would cover the lip entirely.
    float lipH = 12, sink = pressed ? 8 : 0;
    Shape base = roundRect({b.lo.x, b.lo.y + lipH}, b.hi, radius);
    Shape top = roundRect({b.lo.x, b.lo.y + sink}, {b.hi.x, b.hi.y - lipH + sink}, radius);
    // The base stays where it is in both states; only its shadow gets shorter when pressed.
    p.shadow(base, {0, pressed ? 3.0f : 6.0f}, 6, withAlpha(pal::inkDark, 0.3f));
    p.fill(base, shade(lip, 0.1f));
    p.ink(base, kUiInk, kInk, 21);
    p.fill(top, linear({0, b.lo.y + sink}, lighten(face, 0.22f), {0, b.hi.y - lipH + sink}, face));
    // Glossy band along the top and a soft pool of colour at the bottom.
    float topY = b.lo.y + sink;
    // The band's radius is half its height, 11 for 22 px on the standard button, which gives it
    // fully round ends. It hangs from topY and so sinks with the face.
    Shape gloss = roundRect({b.lo.x + radius * 0.45f, topY + 10},
                            {b.hi.x - radius * 0.45f, topY + 10 + (b.height() - lipH) * 0.22f},
                            (b.height() - lipH) * 0.11f);
    p.fill(gloss, withAlpha(pal::white, pressed ? 0.25f : 0.45f));
    // This tint follows the whole outline of the face and fades out 8 px inside it.
    p.fill(top, [&](V2, float d) {
        return withAlpha(shade(face, 0.35f), 0.3f * (1 - smoothstep(0, 8, -d)));
    });
    p.ink(top, kUiInk, kInk, 23);
}

Sprite button(bool pressed) {
    Canvas c(256, 128);
    Painter p(c);
    Rgba face = pressed ? mix(pal::sun, pal::sunDeep, 0.55f) : pal::sun;
    drawButton(p, {{8, 6}, {248, 118}}, 40, face, pal::orangeDeep, pressed);
    // Both states share one canvas size and one set of borders, so swapping them on a press does
    // not resize the button.
    return finish(std::move(c), nineSlice(58, 52, 58, 52), 0.012f, 0.006f);
}

Sprite buttonRound() {
    Canvas c(160, 160);
    Painter p(c);
    V2 ctr{80, 74};
    // The lip is the same circle moved down 8 px, so it shows as a crescent under the face. It has
    // to be painted first.
    Shape lip = circle(ctr + V2{0, 8}, 66);
    Shape face = circle(ctr, 66);
    p.shadow(lip, {0, 6}, 6, withAlpha(pal::inkDark, 0.3f));
    p.fill(lip, shade(pal::orangeDeep, 0.1f));
    p.ink(lip, kUiInk, kInk, 31);
    p.fill(face, radial(ctr - V2{14, 20}, 86, lighten(pal::sun, 0.3f), pal::sunDeep));
    p.fill(ellipse(ctr + V2{-6, -36}, {34, 14}), withAlpha(pal::white, 0.42f));
    p.ink(face, kUiInk, kInk, 33);
    return finish(std::move(c), pivotAtPixel(c, {80, 80}), 0.012f, 0.006f);
}

Sprite toggle(bool on) {
    Canvas c(160, 88);
    Painter p(c);
    // The radius of 32 is half the track's height of 64, which makes the ends semicircles.
    Shape track = roundRect({8, 10}, {152, 74}, 32);
    Rgba col = on ? pal::leaf : hex(0xD8C7AA);
    p.shadow(track, {0, 4}, 4, withAlpha(pal::inkDark, 0.25f));
    // Darker at the top and lighter at the bottom, the reverse of the raised buttons, so the track
    // looks sunken.
    p.fill(track, linear({0, 10}, shade(col, 0.25f), {0, 74}, lighten(col, 0.1f)));
    p.ink(track, 5, kInk, on ? 41 : 43);
    // Both positions lie 34 px from their end of the track (8 + 34 = 42, 152 - 34 = 118), which
    // leaves 7 px beside a knob of radius 27.
    V2 knob = on ? V2{118, 40} : V2{42, 40};
    Shape k = circle(knob, 27);
    p.shadow(k, {0, 4}, 4, withAlpha(pal::inkDark, 0.3f));
    p.body(k, on ? pal::cream : hex(0xF1E6D0), {.highlight = 0.5f, .shadow = 0.3f});
    p.ink(k, 5, kInk, 45);
    // A small sun or a plain ring marks the state, so it can be told by shape as well as by
    // colour.
    if (on) {
        drawSun(p, knob, 10, {.face = false, .glow = false, .inkWidth = 2});
    } else {
        p.fill(circle(knob, 9).shell(3.5f), withAlpha(pal::inkSoft, 0.6f));
    }
    return finish(std::move(c), std::nullopt, 0.012f, 0.006f);
}

Sprite sliderBg() {
    Canvas c(256, 48);
    Painter p(c);
    Shape s = roundRect({6, 8}, {250, 40}, 16);
    p.fill(s, linear({0, 8}, hex(0xCDB48D), {0, 40}, hex(0xE8D6B5)));
    p.fill(s, [](V2 q, float d) {
        // Inner shadow along the top edge: the track is pressed into the paper.
        float top = 1 - smoothstep(8, 17, q.y);
        // The two fades multiply: the shade needs to be both near the top and within 6 px of the
        // edge. It peaks at 0.22 on the top edge and is zero along the bottom, where q.y is beyond
        // 17.
        return withAlpha(pal::inkDark, 0.22f * top * (1 - smoothstep(0, 6, -d)) + 0.0f);
    });
    p.ink(s, 4.5f, kInk, 51);
    // Borders of 24 clear the corners, which end at 6 + 16 = 22, and together take up the full
    // height of 48.
    return finish(std::move(c), nineSlice(24), 0.01f, 0.005f);
}

Sprite sliderFill() {
    Canvas c(256, 48);
    Painter p(c);
    // Must match the track's rectangle and borders, so that the fill lies exactly over it when
    // both are stretched to the same size.
    Shape s = roundRect({6, 8}, {250, 40}, 16);
    p.fill(s, linear({0, 8}, lighten(pal::sun, 0.25f), {0, 40}, pal::orange));
    p.fill(roundRect({20, 13}, {236, 20}, 3.5f), withAlpha(pal::white, 0.45f));
    p.ink(s, 4.5f, kInk, 53);
    return finish(std::move(c), nineSlice(24), 0.01f, 0.005f);
}

Sprite sliderHandle() {
    Canvas c(80, 80);
    Painter p(c);
    V2 ctr{40, 38};
    Shape k = circle(ctr, 28);
    p.shadow(k, {0, 5}, 5, withAlpha(pal::inkDark, 0.3f));
    p.body(k, pal::cream, {.highlight = 0.55f, .shadow = 0.3f});
    p.ink(k, 5, kInk, 55);
    drawSun(p, ctr, 12, {.face = false, .glow = false, .inkWidth = 2.2f});
    return finish(std::move(c), pivotAtPixel(c, {40, 40}), 0.01f, 0.005f);
}

Sprite solid(int w, int h, Rgba col) {
    Canvas c(w, h);
    // Skips finish(), so the colour stays flat, without paper fibres or grain.
    c.clear(col);
    return {std::move(c), std::nullopt, std::nullopt};
}

Sprite fillBarBg() {
    Canvas c(200, 44);
    Painter p(c);
    Shape s = roundRect({5, 6}, {195, 38}, 16);
    p.shadow(s, {0, 3}, 3, withAlpha(pal::inkDark, 0.3f));
    p.fill(s, linear({0, 6}, hex(0x8C6447), {0, 38}, hex(0xA57A58)));
    p.ink(s, 4, kInk, 61);
    // The corners end at 5 + 16 = 21, just inside the border of 22.
    return finish(std::move(c), nineSlice(22), 0.01f, 0.005f);
}

Sprite fillBarFill() {
    Canvas c(200, 44);
    Painter p(c);
    // Same rectangle and slicing as the bar's background, so the two line up.
    Shape s = roundRect({5, 6}, {195, 38}, 16);
    p.fill(s, linear({0, 6}, lighten(pal::sun, 0.3f), {0, 38}, pal::sunDeep));
    p.fill(roundRect({18, 11}, {182, 18}, 3.5f), withAlpha(pal::white, 0.5f));
    p.ink(s, 4, kInk, 63);
    return finish(std::move(c), nineSlice(22), 0.01f, 0.005f);
}

}  // namespace

void addUiKit(JobList& jobs) {
    jobs.push_back({"Sprites/UI/panel", panel});
    jobs.push_back({"Sprites/UI/panel_dark", panelDark});
    jobs.push_back({"Sprites/UI/button", [] { return button(false); }});
    jobs.push_back({"Sprites/UI/button_pressed", [] { return button(true); }});
    jobs.push_back({"Sprites/UI/button_round", buttonRound});
    jobs.push_back({"Sprites/UI/toggle_on", [] { return toggle(true); }});
    jobs.push_back({"Sprites/UI/toggle_off", [] { return toggle(false); }});
    jobs.push_back({"Sprites/UI/slider_bg", sliderBg});
    jobs.push_back({"Sprites/UI/slider_fill", sliderFill});
    jobs.push_back({"Sprites/UI/slider_handle", sliderHandle});
    jobs.push_back({"Sprites/UI/white", [] { return solid(4, 4, pal::white); }});
    jobs.push_back({"Sprites/UI/dim", [] { return solid(4, 4, {0, 0, 0, 0.6f}); }});
    jobs.push_back({"Sprites/UI/fill_bar_bg", fillBarBg});
    jobs.push_back({"Sprites/UI/fill_bar_fill", fillBarFill});
}

}  // namespace artgen
