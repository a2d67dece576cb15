#pragma once
// Colours (straight alpha, sRGB components 0..1) and the game's warm palette.

#include <cstdint>

#include "Math2D.h"

namespace artgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

/// 0xRRGGBB with an optional alpha.
constexpr Rgba hex(uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
inline Rgba mix(Rgba a, Rgba b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
inline Rgba withAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}
inline Rgba lighten(Rgba c, float t) {
    return mix(c, {1, 1, 1, c.a}, t);
}
inline Rgba darken(Rgba c, float t) {
    return mix(c, {0, 0, 0, c.a}, t);
}
/// Darkens towards a warm brown instead of black, which keeps shading cosy.
inline Rgba shade(Rgba c, float t) {
    return mix(c, {0.36f, 0.22f, 0.16f, c.a}, t);
}
inline Rgba scaled(Rgba c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}
/// Desaturates by t (0 keeps the colour, 1 gives grey).
inline Rgba desaturate(Rgba c, float t) {
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return mix(c, {l, l, l, c.a}, t);
}

namespace pal {
// Paper and ink.
constexpr Rgba cream = hex(0xFBF1D9);
constexpr Rgba parchment = hex(0xF3DFB4);
constexpr Rgba parchmentDeep = hex(0xE3C48E);
constexpr Rgba ink = hex(0x6B4630);
constexpr Rgba inkDark = hex(0x4E3122);
constexpr Rgba inkSoft = hex(0x9A7152);
// Sunshine.
constexpr Rgba sunLight = hex(0xFFF3B0);
constexpr Rgba sun = hex(0xFFD454);
constexpr Rgba sunDeep = hex(0xFDB338);
constexpr Rgba orange = hex(0xF7953B);
constexpr Rgba orangeDeep = hex(0xE2702A);
constexpr Rgba coral = hex(0xF0785E);
constexpr Rgba rose = hex(0xF2A0A0);
constexpr Rgba blush = hex(0xF7A8A0);
// Sky and water.
constexpr Rgba skyLight = hex(0xD6F0FA);
constexpr Rgba sky = hex(0x94D3F2);
constexpr Rgba skyDeep = hex(0x5BAEDD);
constexpr Rgba water = hex(0x6FB9D8);
constexpr Rgba waterDeep = hex(0x4A8FB8);
// Leaves and grass.
constexpr Rgba leafLight = hex(0xB7E07A);
constexpr Rgba leaf = hex(0x7CC25E);
constexpr Rgba leafDeep = hex(0x4E9A4A);
constexpr Rgba grass = hex(0x8CCB5A);
constexpr Rgba grassDeep = hex(0x5FA548);
constexpr Rgba moss = hex(0x6E9E50);
// Wood, earth and stone.
constexpr Rgba wood = hex(0xC98B55);
constexpr Rgba woodLight = hex(0xE0AC72);
constexpr Rgba woodDark = hex(0x9A6238);
constexpr Rgba dirt = hex(0xB78356);
constexpr Rgba dirtDeep = hex(0x8E5E3B);
constexpr Rgba mud = hex(0x7D5A3E);
constexpr Rgba stone = hex(0xB9AFA2);
constexpr Rgba roof = hex(0xD9684E);
// Accents.
constexpr Rgba lavender = hex(0xB9A6E0);
constexpr Rgba berry = hex(0xE0607A);
constexpr Rgba white = hex(0xFFFFFF);
constexpr Rgba skin = hex(0xFDDCC0);
constexpr Rgba skinShade = hex(0xF2B99A);
}  // namespace pal

}  // namespace artgen
