/*
 * Builds the elf characters from shaded, inked shapes in one shared space: x = 0 is the middle,
 * the soles are near y = 0 and up is negative. The same part functions serve two uses:
 * drawElfPart() draws one piece for separate placing, and drawElf() stacks them into a whole
 * figure. Parts keep their figure coordinates in both, so they line up without offsets; the eyes
 * are the exception, being drawn around a given centre. The kind picks the colours and the hat,
 * while the rest of the geometry is common.
 */
#include "ElfFigure.h"

#include "ArtKit.h"

namespace artgen {
namespace {

// style() fills these by position, so a changed field order would move colours to the wrong parts.
struct ElfStyle {
    Rgba tunic, hat, band, hair, trousers, shoes, scarf;
};

const ElfStyle& style(ElfKind k) {
    static const ElfStyle fei{hex(0x7CC25E), hex(0x5FAE4C), hex(0xE9D27A), hex(0x8B5A3C),
                              hex(0xB98A5E), hex(0x7A4E32), hex(0xFFE7A0)};
    static const ElfStyle feng{hex(0x8FCDF0), hex(0x5BA8DA), hex(0xF6F0E0), hex(0xE8B460),
                               hex(0x7F8FB8), hex(0x6A4A3A), hex(0xFFF5DE)};
    static const ElfStyle cheng{hex(0xF7983E), hex(0xF6B13C), hex(0xE0702C), hex(0xA2492C),
                                hex(0x9A6238), hex(0x6E432C), hex(0xFFE26A)};
    switch (k) {
        case ElfKind::Fei:
            return fei;
        case ElfKind::Feng:
            return feng;
        default:
            return cheng;
    }
}

constexpr float kElfInk = 2.1f;
constexpr Rgba kElfInkColor = {0.40f, 0.25f, 0.17f, 1};
const Look kSoft{.highlight = 0.3f,
                 .shadow = 0.28f,
                 .rim = 5,
                 .gradient = 0.08f,
                 .edge = 0.08f,
                 .mottle = 0.04f};

void part(Painter& p, const Shape& s, Rgba c, uint32_t seed, Look look = kSoft) {
    // look is a copy, so setting the seed leaves kSoft as it was. Body and ink share the seed.
    look.seed = seed;
    p.body(s, c, look);
    p.ink(s, kElfInk, kElfInkColor, seed);
}

void leg(Painter& p, const ElfStyle& st, int side) {
    // side is -1 or 1 and mirrors x; each side passes its own seeds, so the legs do not share one
    // set of random marks.
    float sx = float(side);
    Shape trouser = taperedCapsule({sx * 7, -23}, {sx * 8, -8}, 6, 5);
    part(p, trouser, st.trousers, side < 0 ? 201 : 202);
    Shape shoe = ellipse({sx * 9.5f, -4.5f}, {8, 5.2f}) | circle({sx * 8, -7}, 4.5f);
    part(p, shoe, st.shoes, side < 0 ? 203 : 204);
}

Shape tunicShape() {
    return polygon(smoothClosed({{-10, -47},
                                 {10, -47},
                                 {14, -35},
                                 {19, -21},
                                 {10, -17},
                                 {0, -18},
                                 {-10, -17},
                                 {-19, -21},
                                 {-14, -35}},
                                10));
}

void body(Painter& p, const ElfStyle& st) {
    Shape tunic = tunicShape();
    part(p, tunic, st.tunic, 211);
    // Belt with a little buckle, then a scarf around the neck.
    Shape belt = (roundRect({-20, -29}, {20, -25}, 1.5f) & tunic.grown(-0.2f));
    p.fill(belt, shade(st.trousers, 0.25f));
    p.fill(roundRect({-3, -30}, {3, -24}, 1.5f).shell(1.4f), pal::sun);
    // The scarf hides the tunic's top edge at y = -47. In drawElf() the head then overlaps it,
    // since the chin comes down to -45.5.
    Shape scarf = capsule({-9, -46}, {9, -46}, 3.6f);
    part(p, scarf, st.scarf, 212);
    Shape tail = taperedCapsule({5, -45}, {8, -36}, 3, 2.2f);
    part(p, tail, st.scarf, 213);
}

void arm(Painter& p, const ElfStyle& st, int side) {
    float sx = float(side);
    // The sleeve begins at the shoulder point that elfPartPlace() lists for the arm, and the hand
    // goes on top to cover the cuff.
    Shape sleeve = taperedCapsule({sx * 12, -43}, {sx * 18, -30}, 5, 4.2f);
    part(p, sleeve, st.tunic, side < 0 ? 221 : 222);
    Shape hand = circle({sx * 19.5f, -27.5f}, 4.6f);
    part(p, hand, pal::skin, side < 0 ? 223 : 224);
}

void head(Painter& p, const ElfStyle& st) {
    V2 c{0, -68};
    // Ears go first: their roots, 22 from the middle, lie inside the face, which reaches 25 to
    // each side and hides the join.
    Shape ears = taperedCapsule({-22, -68}, {-36, -78}, 6, 1.8f) |
                 taperedCapsule({22, -68}, {36, -78}, 6, 1.8f);
    part(p, ears, pal::skin, 231);
    p.fill(taperedCapsule({-24, -69}, {-32, -75}, 2.6f, 0.8f) |
               taperedCapsule({24, -69}, {32, -75}, 2.6f, 0.8f),
           withAlpha(pal::skinShade, 0.8f));
    Shape face = ellipse(c, {25, 22.5f});
    // Look fields left out here take the defaults of Look, not the values in kSoft.
    part(p, face, pal::skin, 232,
         {.highlight = 0.25f, .shadow = 0.2f, .rim = 6, .gradient = 0.06f});
    // Hair tufts peeking out under the hat, over the forehead and by the ears.
    Shape hair = polygon(smoothClosed({{-25, -74},
                                       {-18, -87},
                                       {0, -90},
                                       {18, -87},
                                       {25, -74},
                                       {21, -72},
                                       {17, -79},
                                       {11, -76},
                                       {4, -81},
                                       {-4, -76},
                                       {-11, -80},
                                       {-17, -74},
                                       {-21, -70}},
                                      8));
    part(p, hair, st.hair, 233);
    // Blush and a small smile; the eyes are separate parts.
    for (int s = -1; s <= 1; s += 2) {
        p.fill(ellipse({s * 15.5f, -60.5f}, {4.6f, 2.8f}), withAlpha(pal::blush, 0.7f));
    }
    // With y pointing down, 25 to 155 degrees is the lower part of the circle, which makes a
    // smile.
    p.fill(arc({0, -61.5f}, 3.6f, deg(25), deg(155), 0.95f), kElfInkColor);
}

// The three hats share nearly the same two lower corners, 28 or 29 to each side at y = -82, so one
// band fits them all. A new hat must keep to those corners.
Shape hatShapeFei() {
    return polygon(smoothClosed({{-28, -82},
                                 {-24, -96},
                                 {-14, -109},
                                 {0, -117},
                                 {14, -122},
                                 {24, -120},
                                 {27, -113},
                                 {19, -112},
                                 {12, -106},
                                 {20, -94},
                                 {28, -82},
                                 {0, -86}},
                                12));
}

Shape hatShapeFeng() {
    return polygon(smoothClosed({{-29, -82},
                                 {-30, -96},
                                 {-22, -108},
                                 {-10, -113},
                                 {4, -111},
                                 {18, -104},
                                 {27, -94},
                                 {29, -82},
                                 {0, -86}},
                                12));
}

Shape hatShapeCheng() {
    return polygon(smoothClosed({{-28, -82},
                                 {-22, -97},
                                 {-12, -110},
                                 {-2, -119},
                                 {5, -118},
                                 {12, -106},
                                 {22, -94},
                                 {28, -82},
                                 {0, -86}},
                                12));
}

Shape hatBand() {
    return polyline(sagLine({-28, -84}, {28, -84}, 2.5f, 16), 4.2f);
}

void hat(Painter& p, ElfKind kind, const ElfStyle& st) {
    Shape cone = kind == ElfKind::Fei    ? hatShapeFei()
                 : kind == ElfKind::Feng ? hatShapeFeng()
                                         : hatShapeCheng();
    if (kind == ElfKind::Feng) {
        // The feather goes behind the hat's edge, sweeping up and back.
        Shape feather = leafShape({14, -95}, {36, -124}, 11);
        part(p, feather, hex(0xFFF8EC), 241);
        p.fill(ellipse({33, -119}, {4, 6}).rotated(deg(35), {33, -119}) & feather,
               withAlpha(pal::coral, 0.9f));
        p.fill(polyline(quadBezier({14, -95}, {27, -108}, {35, -122}, 12), 0.7f),
               withAlpha(kElfInkColor, 0.8f));
    }
    // Painted over the feather's base at (14, -95), so only the part beyond the hat's edge shows.
    part(p, cone, st.hat, 242, {.highlight = 0.35f, .shadow = 0.3f, .rim = 7, .gradient = 0.1f});
    if (kind == ElfKind::Fei) {
        // A stitched leaf vein down the cap, and a leaf sprig at its tip.
        p.fill(polyline(quadBezier({-4, -88}, {2, -105}, {16, -118}, 12), 0.8f),
               withAlpha(shade(st.hat, 0.5f), 0.7f));
        Shape l1 = leafShape({23, -118}, {34, -130}, 8.5f);
        Shape l2 = leafShape({23, -118}, {13, -131}, 7.5f);
        part(p, l2, pal::leafLight, 243);
        part(p, l1, pal::leaf, 244);
    }
    if (kind == ElfKind::Cheng) {
        Shape pom = circle({2, -120}, 5.5f);
        part(p, pom, pal::sun, 245);
    }
    // The band comes after the cone to cover its lower edge; the badge and the dot follow because
    // they sit on the band.
    Shape band = hatBand();
    part(p, band, st.band, 246);
    if (kind == ElfKind::Cheng) {
        // The little sun badge on the front of the band.
        drawSun(p, {-9, -85}, 4.4f, {.face = false, .glow = false, .inkWidth = 1.0f});
    }
    if (kind == ElfKind::Feng) {
        p.fill(circle({16, -85}, 2.4f), pal::coral);
    }
}

void eye(Painter& p, V2 c, bool open) {
    if (open) {
        Shape e = ellipse(c, {3.3f, 4.4f});
        p.fill(e, hex(0x3E2A20));
        p.fill(circle(c + V2{-1.1f, -1.6f}, 1.25f), pal::white);
        p.fill(circle(c + V2{1.2f, 1.7f}, 0.6f), withAlpha(pal::white, 0.7f));
    } else {
        // The lower part of a circle whose centre is raised by 2.2, so the lid line dips to 1.4
        // below the eye's centre.
        p.fill(arc(c + V2{0, -2.2f}, 3.6f, deg(25), deg(155), 1.0f), hex(0x3E2A20));
    }
}

void happyEyes(Painter& p) {
    for (int s = -1; s <= 1; s += 2) {
        V2 c = elfEyePosition(s);
        // The upper part of the circle this time, so the eye arches upward and peaks 1.4 above its
        // centre.
        p.fill(arc(c + V2{0, 2.2f}, 3.6f, deg(205), deg(335), 1.05f), hex(0x3E2A20));
    }
}

}  // namespace

const char* elfKindName(ElfKind k) {
    switch (k) {
        case ElfKind::Fei:
            return "Fei";
        case ElfKind::Feng:
            return "Feng";
        default:
            return "Cheng";
    }
}

const char* elfPartName(ElfPart p) {
    // Indexed by the enum value, so the order must match ElfPart.
    static const char* names[] = {"leg_l", "leg_r", "body",     "arm_l",     "arm_r",
                                  "head",  "hat",   "eye_open", "eye_closed"};
    return names[static_cast<int>(p)];
}

// Lists a joint and the bounds of each part in figure coordinates. The joints repeat numbers from
// the drawing code, such as (7, -23) for the leg top and (12, -43) for the shoulder. The boxes
// have to enclose the drawn shapes with their ink: the right shoe reaches x = 17.5 and its box 19.
// Change the shapes and these values together.
ElfPartPlace elfPartPlace(ElfPart part) {
    switch (part) {
        case ElfPart::LegL:
            return {{-7, -23}, {{-19, -30}, {2, 1}}};
        case ElfPart::LegR:
            return {{7, -23}, {{-2, -30}, {19, 1}}};
        case ElfPart::Body:
            return {{0, -22}, {{-22, -51}, {22, -14}}};
        case ElfPart::ArmL:
            return {{-12, -43}, {{-26, -50}, {-5, -21}}};
        case ElfPart::ArmR:
            return {{12, -43}, {{5, -50}, {26, -21}}};
        case ElfPart::Head:
            return {{0, -47}, {{-39, -93}, {39, -44}}};
        case ElfPart::Hat:
            return {{0, -84}, {{-32, -134}, {40, -78}}};
        case ElfPart::EyeOpen:
        case ElfPart::EyeClosed:
            // Eyes are drawn around the origin, so this box is relative to the eye itself;
            // elfEyePosition() says where it goes on the face.
            return {{0, 0}, {{-5, -6}, {5, 6}}};
    }
    return {};
}

V2 elfEyePosition(int side) {
    // side is -1 or 1; the eyes lie 1 below the middle of the face, which is at y = -68.
    return {side * 9.5f, -67};
}

Rgba elfColor(ElfKind kind) {
    return style(kind).tunic;
}

void drawElfPart(Painter& p, ElfKind kind, ElfPart which) {
    const ElfStyle& st = style(kind);
    switch (which) {
        case ElfPart::LegL:
            leg(p, st, -1);
            break;
        case ElfPart::LegR:
            leg(p, st, 1);
            break;
        case ElfPart::Body:
            body(p, st);
            break;
        case ElfPart::ArmL:
            arm(p, st, -1);
            break;
        case ElfPart::ArmR:
            arm(p, st, 1);
            break;
        case ElfPart::Head:
            head(p, st);
            break;
        case ElfPart::Hat:
            hat(p, kind, st);
            break;
        case ElfPart::EyeOpen:
            eye(p, {0, 0}, true);
            break;
        case ElfPart::EyeClosed:
            eye(p, {0, 0}, false);
            break;
    }
}

void drawElf(Painter& p, ElfKind kind, ElfFace face) {
    const ElfStyle& st = style(kind);
    // Back to front: the tunic covers the leg tops, the head covers the scarf's upper edge, and
    // the hat goes last to cover the crown of the hair.
    leg(p, st, -1);
    leg(p, st, 1);
    body(p, st);
    arm(p, st, -1);
    arm(p, st, 1);
    head(p, st);
    // Happy has its own arched eyes; the other faces share eye(), which draws open eyes for Open
    // and closed lids otherwise.
    if (face == ElfFace::Happy) {
        happyEyes(p);
    } else {
        for (int s = -1; s <= 1; s += 2) eye(p, elfEyePosition(s), face == ElfFace::Open);
    }
    hat(p, kind, st);
}

}  // namespace artgen
