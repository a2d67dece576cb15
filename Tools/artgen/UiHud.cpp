// In-level HUD pieces: the joystick, the possess and skill buttons, the skill gauge and
// the skill faces shown inside the skill button.

#include "ArtKit.h"
#include "Clothes.h"
#include "ElfFigure.h"

namespace artgen {
namespace {

Sprite centred(Canvas&& c) {
    Meta m = pivotAtPixel(c, {c.width() * 0.5f, c.height() * 0.5f});
    return finish(std::move(c), m, 0.015f, 0.008f);
}

/// A horizontal joystick base: a soft translucent disc with arrows left and right.
Sprite joystickBg() {
    Canvas c(256, 256);
    Painter p(c);
    V2 ctr{128, 128};
    Shape disc = circle(ctr, 116);
    p.fill(disc, radial(ctr, 116, withAlpha(pal::cream, 0.35f), withAlpha(pal::cream, 0.6f)));
    p.ink(disc, 6, withAlpha(kInk, 0.85f), 501);
    p.fill(circle(ctr, 96).shell(3), withAlpha(pal::parchmentDeep, 0.7f));
    for (int side = -1; side <= 1; side += 2) {
        V2 tip = ctr + V2{side * 100.0f, 0};
        Shape arrow =
            polygon({tip, tip - V2{side * 26.0f, -24}, tip - V2{side * 26.0f, 24}}).grown(4);
        p.body(arrow, pal::cream, {.highlight = 0.3f, .shadow = 0.25f, .rim = 5});
        p.ink(arrow, 4, kInk, 503 + side);
    }
    return centred(std::move(c));
}

Sprite joystickHandle() {
    Canvas c(128, 128);
    Painter p(c);
    V2 ctr{64, 62};
    Shape knob = circle(ctr, 50);
    p.shadow(knob, {0, 6}, 6, withAlpha(pal::inkDark, 0.35f));
    p.fill(knob, radial(ctr - V2{14, 18}, 70, lighten(pal::sun, 0.35f), pal::sunDeep));
    p.fill(ellipse(ctr + V2{-8, -26}, {24, 10}), withAlpha(pal::white, 0.45f));
    p.ink(knob, 5, kInk, 511);
    p.fill(circle(ctr, 30).shell(3), withAlpha(pal::orangeDeep, 0.35f));
    return centred(std::move(c));
}

/// A friendly face that rides on the joystick handle.
Sprite joystickFace() {
    Canvas c(96, 96);
    Painter p(c);
    drawHappyFace(p, {48, 50}, 64, kInk, true);
    return centred(std::move(c));
}

/// A round leafy-green button with a shirt and an elf hat peeking out of it.
Sprite possessButton() {
    Canvas c(192, 192);
    Painter p(c);
    V2 ctr{96, 90};
    Shape lip = circle(ctr + V2{0, 8}, 82);
    Shape face = circle(ctr, 82);
    p.shadow(lip, {0, 6}, 6, withAlpha(pal::inkDark, 0.3f));
    p.fill(lip, shade(pal::leafDeep, 0.15f));
    p.ink(lip, 6, kInk, 521);
    p.fill(face, radial(ctr - V2{20, 26}, 110, lighten(pal::leaf, 0.35f), pal::leafDeep));
    p.fill(ellipse(ctr + V2{-8, -50}, {42, 14}), withAlpha(pal::white, 0.35f));
    p.ink(face, 6, kInk, 523);
    // An elf hat popping out of the shirt's collar, and the shirt itself.
    Painter shirt = p.sub(ctr - V2{150, 142} * 0.38f + V2{0, 26}, 0.76f);
    drawCloth(shirt, ClothKind::Shirt, false, 2);
    Painter hat = p.sub(ctr + V2{0, 62}, 0.95f);
    drawElfPart(hat, ElfKind::Feng, ElfPart::Hat);
    drawTwinkle(p, ctr + V2{46, -40}, 12);
    return centred(std::move(c));
}

/// The ring around the skill button: its middle stays open for the face and gauge.
Sprite skillButtonFrame() {
    Canvas c(192, 192);
    Painter p(c);
    V2 ctr{96, 94};
    Shape ring = circle(ctr, 84) - circle(ctr, 70);
    p.shadow(ring, {0, 5}, 5, withAlpha(pal::inkDark, 0.3f));
    p.body(ring, pal::cream, {.highlight = 0.45f, .shadow = 0.35f, .rim = 6});
    p.ink(circle(ctr, 84), 5, kInk, 531);
    p.ink(circle(ctr, 70), 4, kInk, 533);
    for (int i = 0; i < 4; ++i) {
        V2 q = ctr + fromAngle(i * kPi / 2 - kPi / 4) * 77;
        p.fill(circle(q, 3.2f), pal::sunDeep);
    }
    return centred(std::move(c));
}

/// White disc for the gauge: the gauge material colours and fills it.
Sprite gaugeCircle() {
    Canvas c(192, 192);
    Painter p(c);
    p.fill(circle({96, 94}, 71), pal::white);
    return {std::move(c), pivotAtPixel(c, {96, 96}), std::nullopt};
}

Sprite skillJump() {
    Canvas c(160, 160);
    Painter p(c);
    V2 ctr{80, 80};
    // A springy arrow rising from a little cloud puff.
    drawCloud(p, ctr + V2{0, 40}, 100, 541, 0.9f);
    Shape arrow = polygon({ctr + V2{0, -58}, ctr + V2{34, -20}, ctr + V2{-34, -20}}).grown(6) |
                  roundRect(ctr + V2{-13, -28}, ctr + V2{13, 22}, 8);
    p.shadow(arrow, {2, 5}, 4, withAlpha(pal::inkDark, 0.35f));
    p.body(arrow, pal::sky, {.highlight = 0.5f, .shadow = 0.3f, .rim = 8});
    p.ink(arrow, 6, kInk, 543);
    return centred(std::move(c));
}

Sprite skillSun() {
    Canvas c(160, 160);
    Painter p(c);
    drawSun(p, {80, 80}, 40, {.inkWidth = 5, .core = hex(0xFFC94A), .rayColor = pal::orange});
    return centred(std::move(c));
}

/// No skill: an empty, sleepy dot.
Sprite skillNone() {
    Canvas c(160, 160);
    Painter p(c);
    Shape d = circle({80, 80}, 38);
    p.body(d, hex(0xE6D8BE), {.highlight = 0.3f, .shadow = 0.3f});
    p.ink(d, 5, withAlpha(kInk, 0.7f), 551);
    p.fill(capsule({60, 82}, {100, 82}, 4.5f), withAlpha(pal::inkSoft, 0.8f));
    return centred(std::move(c));
}

}  // namespace

void addUiHud(JobList& jobs) {
    jobs.push_back({"Sprites/UI/joystick_bg", joystickBg});
    jobs.push_back({"Sprites/UI/joystick_handle", joystickHandle});
    jobs.push_back({"Sprites/UI/joystick_face", joystickFace});
    jobs.push_back({"Sprites/UI/possess_button", possessButton});
    jobs.push_back({"Sprites/UI/skill_button_frame", skillButtonFrame});
    jobs.push_back({"Sprites/UI/gauge_circle", gaugeCircle});
    jobs.push_back({"Sprites/Skills/skill_jump", skillJump});
    jobs.push_back({"Sprites/Skills/skill_sun", skillSun});
    jobs.push_back({"Sprites/Skills/skill_none", skillNone});
}

}  // namespace artgen
