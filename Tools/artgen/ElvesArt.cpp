// Elf sprites: rig parts (pivots at their joints), the whole figure, two portraits per
// kind, and a small rig file that says where each part sits.

#include <cstdio>
#include <string>

#include "ArtKit.h"
#include "ElfFigure.h"

namespace artgen {
namespace {

constexpr float kPad = 3;
constexpr ElfKind kKinds[] = {ElfKind::Fei, ElfKind::Feng, ElfKind::Cheng};
constexpr ElfPart kParts[] = {ElfPart::LegL, ElfPart::LegR,    ElfPart::Body,
                              ElfPart::ArmL, ElfPart::ArmR,    ElfPart::Head,
                              ElfPart::Hat,  ElfPart::EyeOpen, ElfPart::EyeClosed};

Sprite partSprite(ElfKind kind, ElfPart which) {
    ElfPartPlace place = elfPartPlace(which);
    Box b = place.box.grown(kPad);
    Canvas c(int(std::ceil(b.width())), int(std::ceil(b.height())));
    Painter p(c, 1, -b.lo);
    drawElfPart(p, kind, which);
    return finish(std::move(c), pivotAtPixel(c, place.pivot - b.lo), 0.02f, 0.01f);
}

/// The whole elf at twice the rig's resolution (same size in the world).
Sprite fullSprite(ElfKind kind) {
    Box b{{-42, -137}, {42, 4}};
    float k = 2;
    Canvas c(int(b.width() * k), int(b.height() * k));
    Painter p(c, k, -b.lo * k);
    drawElf(p, kind);
    return finish(std::move(c), pivotAtPixel(c, (V2{0, 0} - b.lo) * k, 200), 0.02f, 0.01f);
}

Sprite portrait(ElfKind kind, bool second) {
    Canvas c(256, 256);
    V2 ctr{128, 136};
    float r = 112;
    Rgba base = elfColor(kind);
    {
        Painter p(c);
        Shape disc = circle(ctr, r);
        p.shadow(disc, {0, 6}, 6, withAlpha(pal::inkDark, 0.3f));
        if (second) {
            p.fill(disc, radial(ctr, r, pal::sunLight, pal::sun));
            // A burst of sun rays behind the happy elf.
            for (int i = 0; i < 12; ++i) {
                float a = i * kPi / 6;
                Shape ray = polygon({ctr, ctr + fromAngle(a - 0.13f) * r * 1.2f,
                                     ctr + fromAngle(a + 0.13f) * r * 1.2f}) &
                            disc;
                p.fill(ray, withAlpha(pal::white, 0.35f));
            }
        } else {
            p.fill(disc,
                   radial(ctr - V2{0, 30}, r * 1.2f, lighten(base, 0.75f), lighten(base, 0.35f)));
            p.fill(circle(ctr + V2{-50, -38}, 20) & disc, withAlpha(pal::white, 0.25f));
            p.fill(circle(ctr + V2{58, 30}, 28) & disc, withAlpha(pal::white, 0.18f));
        }
        p.fill(ellipse(ctr + V2{0, 96}, {90, 40}) & disc, withAlpha(shade(base, 0.2f), 0.35f));
    }
    Canvas elf(256, 256);
    {
        float k = 2.25f;
        V2 head{128, 156};
        Painter p(elf, k, head - V2{0, -68} * k);
        drawElf(p, kind, second ? ElfFace::Happy : ElfFace::Open);
        // Inside the frame below its middle; the hat may pop out above it.
        Painter clip(elf);
        clip.keepInside(circle(ctr, r - 4) | roundRect({0, 0}, {256, ctr.y}, 0));
    }
    c.draw(elf, 0, 0);
    Painter p(c);
    Shape ring = circle(ctr, r).shell(9);
    // The ring passes behind the hat: draw only the parts of it the elf leaves visible.
    Canvas frame(256, 256);
    {
        Painter f(frame);
        f.fill(ring, second ? pal::sunDeep : pal::cream);
        f.ink(circle(ctr, r + 4.5f), 4, kInk, 301);
        f.ink(circle(ctr, r - 4.5f), 3, withAlpha(kInk, 0.8f), 302);
    }
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            float hide = elf.at(x, y).a;
            if (y < ctr.y) {
                Px& fp = frame.at(x, y);
                float k2 = 1 - hide;
                fp = {fp.r * k2, fp.g * k2, fp.b * k2, fp.a * k2};
            }
        }
    c.draw(frame, 0, 0);
    if (second) {
        drawTwinkle(p, {44, 58}, 16);
        drawTwinkle(p, {214, 84}, 12, 1, deg(20));
        drawTwinkle(p, {206, 200}, 9);
    }
    return finish(std::move(c), pivotAtPixel(c, {128, 128}), 0.02f, 0.01f);
}

/// Part placement for the skeletal rig: joints relative to the parent, in world units
/// (y up), and the drawing order.
Sprite rigFile(ElfKind kind) {
    std::string k = elfKindName(kind);
    struct Entry {
        const char* bone;
        const char* parent;
        ElfPart part;
        V2 at;
    };
    V2 eyeL = elfEyePosition(-1), eyeR = elfEyePosition(1);
    Entry entries[] = {
        {"leg_l", "root", ElfPart::LegL, elfPartPlace(ElfPart::LegL).pivot},
        {"leg_r", "root", ElfPart::LegR, elfPartPlace(ElfPart::LegR).pivot},
        {"body", "root", ElfPart::Body, elfPartPlace(ElfPart::Body).pivot},
        {"arm_l", "body", ElfPart::ArmL, elfPartPlace(ElfPart::ArmL).pivot},
        {"arm_r", "body", ElfPart::ArmR, elfPartPlace(ElfPart::ArmR).pivot},
        {"head", "body", ElfPart::Head, elfPartPlace(ElfPart::Head).pivot},
        {"eye_l", "head", ElfPart::EyeOpen, eyeL},
        {"eye_r", "head", ElfPart::EyeOpen, eyeR},
        {"hat", "head", ElfPart::Hat, elfPartPlace(ElfPart::Hat).pivot},
    };
    auto pivotOf = [&](const char* bone) -> V2 {
        for (const Entry& e : entries)
            if (std::string(e.bone) == bone) return e.at;
        return {0, 0};
    };
    std::string json = "{\n  \"pixelsPerUnit\": 100,\n  \"bones\": [\n";
    for (size_t i = 0; i < std::size(entries); ++i) {
        const Entry& e = entries[i];
        V2 rel = e.at - pivotOf(e.parent);
        char line[256];
        std::snprintf(line, sizeof line,
                      "    {\"name\": \"%s\", \"parent\": \"%s\", \"x\": %.3f, \"y\": %.3f, "
                      "\"sprite\": \"Sprites/Elves/%s/%s\", \"order\": %zu}%s\n",
                      e.bone, e.parent, rel.x / 100, -rel.y / 100, k.c_str(), elfPartName(e.part),
                      i, i + 1 < std::size(entries) ? "," : "");
        json += line;
    }
    json += "  ],\n  \"blinkSprite\": \"Sprites/Elves/" + k + "/eye_closed\"\n}\n";
    Sprite s;
    s.json = json;
    return s;
}

}  // namespace

void addElves(JobList& jobs) {
    for (ElfKind kind : kKinds) {
        std::string dir = std::string("Sprites/Elves/") + elfKindName(kind) + "/";
        for (ElfPart part : kParts)
            jobs.push_back({dir + elfPartName(part), [=] { return partSprite(kind, part); }});
        jobs.push_back({dir + "full", [=] { return fullSprite(kind); }});
        jobs.push_back({dir + "portrait", [=] { return portrait(kind, false); }});
        jobs.push_back({dir + "portrait_2", [=] { return portrait(kind, true); }});
        jobs.push_back({dir + "rig", [=] { return rigFile(kind); }});
    }
}

}  // namespace artgen
