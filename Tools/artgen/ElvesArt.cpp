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

/// A rig part drawn kTalkScale times as large, at the same 100 pixels per unit: the parts
/// of the tutorial's dialogue characters, which stand beside the dialogue box.
constexpr float kTalkScale = 2.5f;
Sprite talkPartSprite(ElfKind kind, ElfPart which) {
    ElfPartPlace place = elfPartPlace(which);
    Box b = place.box.grown(kPad);
    Canvas c(int(std::ceil(b.width() * kTalkScale)), int(std::ceil(b.height() * kTalkScale)));
    Painter p(c, kTalkScale, -b.lo * kTalkScale);
    drawElfPart(p, kind, which);
    return finish(std::move(c), pivotAtPixel(c, (place.pivot - b.lo) * kTalkScale), 0.02f, 0.01f);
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

/// The rig in the engine's skeleton data format (setup pose only, no animations): one
/// bone per part at the part's joint, in world units with y up, and one slot per part in
/// draw order. Both eye slots can switch between "eye_open" and "eye_closed".
Sprite rigFile(ElfKind kind) {
    std::string dir = std::string("Sprites/Elves/") + elfKindName(kind) + "/";
    struct Bone {
        const char* name;
        const char* parent;
        V2 at;  // joint in figure space
    };
    const Bone bones[] = {
        {"root", "", {0, 0}},
        {"body", "root", elfPartPlace(ElfPart::Body).pivot},
        {"leg_l", "root", elfPartPlace(ElfPart::LegL).pivot},
        {"leg_r", "root", elfPartPlace(ElfPart::LegR).pivot},
        {"arm_l", "body", elfPartPlace(ElfPart::ArmL).pivot},
        {"arm_r", "body", elfPartPlace(ElfPart::ArmR).pivot},
        {"head", "body", elfPartPlace(ElfPart::Head).pivot},
        {"eye_l", "head", elfEyePosition(-1)},
        {"eye_r", "head", elfEyePosition(1)},
        {"hat", "head", elfPartPlace(ElfPart::Hat).pivot},
    };
    auto jointOf = [&](const std::string& name) {
        for (const Bone& b : bones)
            if (name == b.name) return b.at;
        return V2{0, 0};
    };
    std::string json = "{\n  \"version\": 1,\n  \"bones\": [\n";
    for (size_t i = 0; i < std::size(bones); ++i) {
        const Bone& b = bones[i];
        char line[200];
        if (i == 0) {
            std::snprintf(line, sizeof line, "    {\"name\": \"root\"}");
        } else {
            V2 rel = b.at - jointOf(b.parent);
            std::snprintf(line, sizeof line,
                          "    {\"name\": \"%s\", \"parent\": \"%s\", \"x\": %.3f, \"y\": %.3f}",
                          b.name, b.parent, rel.x / 100 + 0.0f, -rel.y / 100 + 0.0f);
        }
        json += line;
        json += i + 1 < std::size(bones) ? ",\n" : "\n";
    }
    json += "  ],\n  \"slots\": [\n";
    const char* order[] = {"leg_l", "leg_r", "body",  "arm_l", "arm_r",
                           "head",  "eye_l", "eye_r", "hat"};
    for (size_t i = 0; i < std::size(order); ++i) {
        std::string name = order[i];
        std::string slot;
        if (name == "eye_l" || name == "eye_r") {
            slot = "    {\"name\": \"" + name + "\", \"bone\": \"" + name +
                   "\", \"attachment\": \"eye_open\", \"attachments\": {\"eye_open\": {\"sprite\": "
                   "\"" +
                   dir + "eye_open\"}, \"eye_closed\": {\"sprite\": \"" + dir + "eye_closed\"}}}";
        } else {
            slot = "    {\"name\": \"" + name + "\", \"bone\": \"" + name +
                   "\", \"attachment\": \"" + name + "\", \"attachments\": {\"" + name +
                   "\": {\"sprite\": \"" + dir + name + "\"}}}";
        }
        json += slot + (i + 1 < std::size(order) ? ",\n" : "\n");
    }
    json += "  ]\n}\n";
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
        if (kind != ElfKind::Fei)  // the two characters of the tutorial dialogue
            for (ElfPart part : kParts)
                jobs.push_back({dir + "talk/" + elfPartName(part),
                                [=] { return talkPartSprite(kind, part); }});
    }
}

}  // namespace artgen
