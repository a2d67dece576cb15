#pragma once
// Draws shapes onto a canvas in the house style: soft shaded bodies, wobbly brown ink
// lines, blurred drop shadows and glows. Shapes are in design units; the painter maps
// them to pixels with a uniform scale and an offset, so one picture renders at any size.

#include <cstdint>
#include <functional>

#include "Canvas.h"
#include "Shape.h"

namespace artgen {

/// Colour of a shape at design point p, given its signed distance d there.
using Shader = std::function<Rgba(V2 p, float d)>;

/// How a body is shaded (amounts are 0..1).
struct Look {
    float highlight = 0.35f;  ///< Light rim towards the upper left.
    float shadow = 0.22f;     ///< Shaded rim towards the lower right.
    float rim = 0;            ///< Rim depth in design units; 0 picks 12% of the size.
    float gradient = 0.10f;   ///< Top-to-bottom light fall-off.
    float edge = 0.10f;       ///< Watercolour pigment pooling just inside the edge.
    float mottle = 0.05f;     ///< Low-frequency pigment unevenness.
    uint32_t seed = 11;
};

class Painter {
public:
    explicit Painter(Canvas& canvas, float scale = 1, V2 offset = {0, 0})
        : c_(canvas), s_(scale), o_(offset) {}

    float scale() const { return s_; }
    V2 offset() const { return o_; }
    /// Makes the noise of ink lines and shading repeat every `x` (and `y`) design units,
    /// for tileable textures; 0 turns it off.
    void setTiling(float x, float y = 0) {
        tileX_ = x;
        tileY_ = y;
    }
    /// Fractal noise in [0, 1] with features `wave` design units long, honouring tiling.
    float noise(V2 p, float wave, uint32_t seed, int octaves = 2) const;
    /// A painter on the same canvas whose design origin lies at `at` (in this painter's
    /// design units) and whose units are `k` times this painter's.
    Painter sub(V2 at, float k) const { return Painter(c_, s_ * k, o_ + at * s_); }
    /// One pixel in design units.
    float pixel() const { return 1.0f / s_; }
    Canvas& canvas() { return c_; }

    void fill(const Shape& s, Rgba c);
    void fill(const Shape& s, const Shader& shader);
    /// Adds light inside the shape (for glows over skies).
    void addLight(const Shape& s, const Shader& shader);
    /// Crisp line of `width` centred on the outline.
    void stroke(const Shape& s, float width, Rgba c);
    /// Hand-drawn ink line: wobbles and swells a little along the outline.
    void ink(const Shape& s, float width, Rgba c, uint32_t seed = 7);
    /// Soft shadow of the shape moved by `offset`, blurred over `blur` design units.
    void shadow(const Shape& s, V2 offset, float blur, Rgba c);
    /// Soft halo that fades out over `radius` outside the shape.
    void glow(const Shape& s, float radius, Rgba c, bool additive = false);
    /// Shaded body in the house style.
    void body(const Shape& s, Rgba base, const Look& look = {});
    /// Shadow, body and ink outline together: the usual way to draw an object.
    void blob(const Shape& s, Rgba base, float inkWidth, const Look& look = {},
              Rgba inkColor = {0.42f, 0.27f, 0.19f, 1});
    /// Clears what lies outside the shape (with soft edges).
    void keepInside(const Shape& s);
    /// Clears what lies inside the shape.
    void erase(const Shape& s);

    /// Visits each pixel whose centre may lie within the box: f(x, y, designPoint).
    template <class F>
    void forBox(const Box& b, F&& f) {
        int x0 = std::max(0, int(std::floor(b.lo.x * s_ + o_.x)) - 1);
        int y0 = std::max(0, int(std::floor(b.lo.y * s_ + o_.y)) - 1);
        int x1 = std::min(c_.width(), int(std::ceil(b.hi.x * s_ + o_.x)) + 1);
        int y1 = std::min(c_.height(), int(std::ceil(b.hi.y * s_ + o_.y)) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                f(x, y, V2{(x + 0.5f - o_.x) / s_, (y + 0.5f - o_.y) / s_});
    }
    /// Coverage of a pixel whose centre is d design units from the edge.
    float coverage(float d) const { return clamp01(0.5f - d * s_); }

private:
    Canvas& c_;
    float s_;
    V2 o_;
    float tileX_ = 0, tileY_ = 0;
};

/// Standard ink colour.
constexpr Rgba kInk = {0.42f, 0.27f, 0.19f, 1};

/// Linear gradient from colour a at point pa to colour b at point pb.
Shader linear(V2 pa, Rgba a, V2 pb, Rgba b);
/// Radial gradient from colour a at the centre to colour b at radius r.
Shader radial(V2 c, float r, Rgba a, Rgba b);
/// Vertical gradient through several stops (y, colour), sorted by y.
Shader vstops(std::vector<std::pair<float, Rgba>> stops);

}  // namespace artgen
