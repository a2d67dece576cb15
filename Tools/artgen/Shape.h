#pragma once
// Signed-distance shapes in design units (negative inside). A shape carries the box it
// can be non-negative outside of, so painters only visit the pixels that matter.

#include <cstdint>
#include <functional>
#include <vector>

#include "Math2D.h"

namespace artgen {

struct Box {
    V2 lo, hi;
    Box grown(float r) const { return {lo - V2{r, r}, hi + V2{r, r}}; }
    Box united(const Box& o) const {
        return {{std::min(lo.x, o.lo.x), std::min(lo.y, o.lo.y)},
                {std::max(hi.x, o.hi.x), std::max(hi.y, o.hi.y)}};
    }
    Box intersected(const Box& o) const {
        return {{std::max(lo.x, o.lo.x), std::max(lo.y, o.lo.y)},
                {std::min(hi.x, o.hi.x), std::min(hi.y, o.hi.y)}};
    }
    float width() const { return hi.x - lo.x; }
    float height() const { return hi.y - lo.y; }
    V2 center() const { return (lo + hi) * 0.5f; }
};

class Shape {
public:
    using Fn = std::function<float(V2)>;
    Shape() = default;
    Shape(Fn fn, Box box) : fn_(std::move(fn)), box_(box) {}

    float operator()(V2 p) const { return fn_(p); }
    const Box& box() const { return box_; }
    bool empty() const { return !fn_; }

    Shape operator|(const Shape& o) const;  ///< Union.
    Shape operator&(const Shape& o) const;  ///< Intersection.
    Shape operator-(const Shape& o) const;  ///< This shape with `o` cut away.
    /// Union that melts the two together over `k` design units.
    Shape blend(const Shape& o, float k) const;
    /// Grows (r > 0) or shrinks the shape; also rounds its corners.
    Shape grown(float r) const;
    /// The band of width `w` centred on the outline.
    Shape shell(float w) const;
    Shape moved(V2 by) const;
    /// Rotates by `angle` radians around `pivot`.
    Shape rotated(float angle, V2 pivot) const;
    /// Uniform scale around `pivot`.
    Shape scaled(float k, V2 pivot) const;
    /// Adds a smooth hand-made irregularity of `amp` design units, `wavelength` long.
    Shape wobbled(float amp, float wavelength, uint32_t seed) const;
    /// Like `wobbled`, but with noise that repeats every `period` design units in x
    /// (for horizontally tileable textures). `period` must be a multiple of `wavelength`.
    Shape wobbledTiled(float amp, float wavelength, float period, uint32_t seed) const;

private:
    Fn fn_;
    Box box_;
};

Shape circle(V2 c, float r);
Shape ellipse(V2 c, V2 radii);
/// Rectangle from `lo` to `hi` with corners rounded by `r`.
Shape roundRect(V2 lo, V2 hi, float r);
Shape capsule(V2 a, V2 b, float r);
/// Capsule whose radius goes from `ra` at `a` to `rb` at `b`.
Shape taperedCapsule(V2 a, V2 b, float ra, float rb);
/// Closed polygon (any winding; may be concave).
Shape polygon(std::vector<V2> points);
/// Open line through the points, `r` thick on each side.
Shape polyline(std::vector<V2> points, float r);
/// Regular star of `n` points.
Shape star(V2 c, int n, float outer, float inner, float rotation = 0);
/// The area below the curve y = h(x) for x in [x0, x1], down to `bottom`.
Shape below(std::function<float(float)> h, float x0, float x1, float top, float bottom);
/// Half plane of points below the line y = yLine (within the given x range).
Shape rectBelow(float y, float x0, float x1, float bottom);

/// A function of x sampled every `step` units over [x0, x1] and read back with linear
/// interpolation: a cheap stand-in for curves evaluated at every pixel.
std::function<float(float)> tabulate(const std::function<float(float)>& f, float x0, float x1,
                                     float step = 1);

/// Points of a closed Catmull-Rom curve through `pts` (smooth organic outlines).
std::vector<V2> smoothClosed(const std::vector<V2>& pts, int samplesPerSpan = 12);
/// Points of an open Catmull-Rom curve through `pts`.
std::vector<V2> smoothOpen(const std::vector<V2>& pts, int samplesPerSpan = 12);
/// Points along a quadratic Bezier curve.
std::vector<V2> quadBezier(V2 a, V2 control, V2 b, int samples = 24);
/// Points along a cubic Bezier curve.
std::vector<V2> cubicBezier(V2 a, V2 c1, V2 c2, V2 b, int samples = 32);
/// Points of a hanging line (a parabola sagging by `sag` at the middle).
std::vector<V2> sagLine(V2 a, V2 b, float sag, int samples = 32);
/// Position on the sagging line at parameter t in [0, 1].
V2 sagPoint(V2 a, V2 b, float sag, float t);

}  // namespace artgen
