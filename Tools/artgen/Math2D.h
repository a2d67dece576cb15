#pragma once
// Small 2D vector and scalar helpers for the art generator. Design space has y pointing
// down, like image rows.

#include <algorithm>
#include <cmath>

namespace artgen {

constexpr float kPi = 3.14159265358979f;

struct V2 {
    float x = 0, y = 0;
};

inline V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline V2 operator-(V2 a) {
    return {-a.x, -a.y};
}
inline V2 operator*(V2 a, float s) {
    return {a.x * s, a.y * s};
}
inline V2 operator*(float s, V2 a) {
    return {a.x * s, a.y * s};
}
inline V2 operator*(V2 a, V2 b) {
    return {a.x * b.x, a.y * b.y};
}
inline V2 operator/(V2 a, float s) {
    return {a.x / s, a.y / s};
}
inline V2 operator/(V2 a, V2 b) {
    return {a.x / b.x, a.y / b.y};
}
inline float dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float cross(V2 a, V2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float length(V2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
inline V2 normalized(V2 a) {
    float l = length(a);
    return l > 0 ? a / l : V2{0, 0};
}
inline V2 absv(V2 a) {
    return {std::fabs(a.x), std::fabs(a.y)};
}
inline V2 maxv(V2 a, float m) {
    return {std::max(a.x, m), std::max(a.y, m)};
}
/// Rotates by `a` radians (clockwise on screen, since y points down).
inline V2 rotate(V2 p, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}
inline V2 fromAngle(float a) {
    return {std::cos(a), std::sin(a)};
}
inline V2 lerp(V2 a, V2 b, float t) {
    return a + (b - a) * t;
}

inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float smoothstep(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
/// Polynomial smooth minimum (k is the blend radius).
inline float smin(float a, float b, float k) {
    if (k <= 0) return std::min(a, b);
    float h = clamp01(0.5f + 0.5f * (b - a) / k);
    return lerp(b, a, h) - k * h * (1 - h);
}
inline float deg(float d) {
    return d * kPi / 180.0f;
}

}  // namespace artgen
