/*
 * Header-only value types and scalar helpers for positions, colours and areas. Vector arithmetic
 * returns new values, while the compound operators change the left side in place. Vector2 and
 * Vector3 convert into each other implicitly, so mixed 2D and 3D expressions compile without
 * casts. Interpolation of vectors and colours takes t as given; of the blends here, only
 * Mathf::Lerp limits it to 0..1.
 */
#pragma once
// Small value types shared by every module: vectors, colours, rectangles.

#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares the floats exactly, so two results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared: (3, 4) gives 25, to be tested against
    // a squared limit.
    float SqrMagnitude() const { return x * x + y * y; }
    // A length of 1e-6 or less gives the zero vector instead of a division by almost nothing, so
    // callers must cope with a result that has no direction. (3, 4) has length 5 and gives (0.6,
    // 0.8).
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-6f ? Vector2{x / m, y / m} : Vector2{};
    }
    /// x for axis 0, y for axis 1: lets layout code treat both directions with one path.
    float& Axis(int axis) { return axis == 0 ? x : y; }
    // Every axis value other than 0 selects y.
    float Axis(int axis) const { return axis == 0 ? x : y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Values of t outside 0..1 extrapolate: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine
    // Drops z silently, so a trip through Vector2 and back leaves z at 0.
    constexpr operator Vector2() const { return {x, y}; }   // NOLINT
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // z counts too: (0, 0, 0) and (2, 3, 6) are 7 apart, but about 3.6 once converted to Vector2.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

struct Color {
    // The default is opaque white, the neutral factor of operator*, so multiplying by an unset
    // colour changes nothing.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                p.a + (q.a - p.a) * t};
    }
    // Alpha is multiplied like the other channels: two colours with alpha 0.5 give 0.25.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // All four edges count as inside, so a point on the border shared by two touching rects is in
    // both, and a rect of zero size still contains its own corner.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.f;
constexpr float Rad2Deg = 180.f / PI;
// lo must not be greater than hi, as std::clamp is undefined otherwise; the int overload has the
// same precondition.
inline float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
inline int Clamp(int v, int lo, int hi) {
    return std::clamp(v, lo, hi);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Returns the target itself once it is within reach, so repeated calls settle there instead of
// swinging around it: from 0 to 10 in steps of 4 gives 4, 8, 10. A negative maxDelta moves away
// from the target.
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) {
    return v >= 0 ? 1.f : -1.f;
}
// The tolerance grows with the larger magnitude but never falls below 8e-6, which keeps
// comparisons near zero usable. The floor applies up to a magnitude of 8; around 1000 the
// tolerance is about 0.001.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
/// Rounds halves to the even neighbour (2.5 -> 2, 3.5 -> 4), as the game's labels expect.
inline int RoundToInt(float v) {
    // nearbyint follows the current floating-point rounding mode, and halves go to even only in
    // the default one. The rounded value must fit in an int.
    return static_cast<int>(std::nearbyint(v));
}
}  // namespace Mathf

}  // namespace engine
