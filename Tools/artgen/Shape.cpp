/*
 * Builds distance functions as nested closures: the free functions make primitive shapes and point
 * lists, and the operators wrap copies of existing closures in new ones, leaving their operands
 * unchanged. The box is worked out once, when a shape is built, while the distance runs through
 * the whole nest at each query, so a deeply combined shape costs more per point. Curve helpers
 * return plain points, meant to be passed on to polygon or polyline.
 */
#include "Shape.h"

#include <cmath>
#include <limits>
#include <memory>

#include "Noise.h"

namespace artgen {

// The smaller distance is negative wherever either shape's is. The closures are copied out of the
// operands, so the result can outlive both.
Shape Shape::operator|(const Shape& o) const {
    auto a = fn_, b = o.fn_;
    return {[a, b](V2 p) { return std::min(a(p), b(p)); }, box_.united(o.box_)};
}

Shape Shape::operator&(const Shape& o) const {
    auto a = fn_, b = o.fn_;
    return {[a, b](V2 p) { return std::max(a(p), b(p)); }, box_.intersected(o.box_)};
}

// Negating the second distance turns that shape inside out, so the maximum is negative only inside
// this shape and outside the other. Cutting can't enlarge anything, so the box stays.
Shape Shape::operator-(const Shape& o) const {
    auto a = fn_, b = o.fn_;
    return {[a, b](V2 p) { return std::max(a(p), -b(p)); }, box_};
}

// Near the seam the smooth minimum can push the outline outside both shapes, hence the extra k
// around the united box.
Shape Shape::blend(const Shape& o, float k) const {
    auto a = fn_, b = o.fn_;
    return {[a, b, k](V2 p) { return smin(a(p), b(p), k); }, box_.united(o.box_).grown(k)};
}

// Subtracting r moves the zero line: a point 3 units outside lies at -1 after growing by 4. A
// negative r keeps the old box, which still encloses the smaller shape.
Shape Shape::grown(float r) const {
    auto a = fn_;
    return {[a, r](V2 p) { return a(p) - r; }, box_.grown(std::max(r, 0.0f))};
}

// With w = 8, points whose distance is between -4 and 4 fall inside the band. Half of it lies
// beyond the old outline, so the box grows by that half.
Shape Shape::shell(float w) const {
    auto a = fn_;
    float h = w * 0.5f;
    return {[a, h](V2 p) { return std::fabs(a(p)) - h; }, box_.grown(h)};
}

Shape Shape::moved(V2 by) const {
    auto a = fn_;
    return {[a, by](V2 p) { return a(p - by); }, {box_.lo + by, box_.hi + by}};
}

// The query point is turned back by the angle into the original frame, while the box corners are
// turned forward. The new box encloses the old box rather than the outline, so repeated rotations
// make it looser.
Shape Shape::rotated(float angle, V2 pivot) const {
    auto a = fn_;
    V2 corners[4] = {box_.lo, {box_.hi.x, box_.lo.y}, box_.hi, {box_.lo.x, box_.hi.y}};
    Box nb{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (V2 c : corners) {
        V2 r = pivot + rotate(c - pivot, angle);
        nb.lo = {std::min(nb.lo.x, r.x), std::min(nb.lo.y, r.y)};
        nb.hi = {std::max(nb.hi.x, r.x), std::max(nb.hi.y, r.y)};
    }
    return {[a, angle, pivot](V2 p) { return a(pivot + rotate(p - pivot, -angle)); }, nb};
}

// With k = 2, a point 10 units from the pivot is looked up at 5 and the distance found is doubled,
// so results stay in design units. k must be positive, because it divides and also orders the box
// corners.
Shape Shape::scaled(float k, V2 pivot) const {
    auto a = fn_;
    return {[a, k, pivot](V2 p) { return k * a(pivot + (p - pivot) / k); },
            {pivot + (box_.lo - pivot) * k, pivot + (box_.hi - pivot) * k}};
}

Shape Shape::wobbled(float amp, float wavelength, uint32_t seed) const {
    auto a = fn_;
    float f = 1.0f / wavelength;
    return {[a, amp, f, seed](V2 p) { return a(p) + amp * snoise(p * f, seed, 2); },
            box_.grown(amp)};
}

Shape Shape::wobbledTiled(float amp, float wavelength, float period, uint32_t seed) const {
    auto a = fn_;
    float f = 1.0f / wavelength;
    // A period of 512 with a wavelength of 64 gives 8 cells. The count is rounded, so a period
    // that isn't a multiple would no longer match the width the cells span.
    int cells = static_cast<int>(std::lround(period / wavelength));
    return {[a, amp, f, seed, cells](V2 p) {
                return a(p) + amp * (fbm(p * f, seed, 2, cells) * 2 - 1);
            },
            box_.grown(amp)};
}

Shape circle(V2 c, float r) {
    return {[c, r](V2 p) { return length(p - c) - r; }, {c - V2{r, r}, c + V2{r, r}}};
}

// Approximates the distance by dividing the scaled radius error by its gradient; it is zero on the
// outline. For radii 4 and 2, the point (6, 0) gives 1.5 * 0.5 / 0.375 = 2, which is exact on the
// axis.
Shape ellipse(V2 c, V2 ab) {
    return {[c, ab](V2 p) {
                V2 q = p - c;
                float k0 = length(q / ab);
                float k1 = length(q / (ab * ab));
                // At the centre the quotient would be 0 / 0, so the distance to the nearest
                // outline point is returned directly.
                if (k1 < 1e-6f) return -std::min(ab.x, ab.y);
                return k0 * (k0 - 1.0f) / k1;
            },
            {c - ab, c + ab}};
}

Shape roundRect(V2 lo, V2 hi, float r) {
    V2 c = (lo + hi) * 0.5f;
    V2 half = (hi - lo) * 0.5f;
    // A radius above half the shorter side would break the corner arcs; asking for 10 on a
    // rectangle 12 high gives 6.
    r = std::min({r, half.x, half.y});
    return {[c, half, r](V2 p) {
                V2 q = absv(p - c) - half + V2{r, r};
                // The first term measures points beyond the corner centres, the second the
                // interior. For half sizes 10 and 5 with r = 2, the centre gives 0 - 3 - 2 = -5.
                return length(maxv(q, 0)) + std::min(std::max(q.x, q.y), 0.0f) - r;
            },
            {lo, hi}};
}

Shape capsule(V2 a, V2 b, float r) {
    Box box{{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r},
            {std::max(a.x, b.x) + r, std::max(a.y, b.y) + r}};
    return {[a, b, r](V2 p) {
                V2 pa = p - a, ba = b - a;
                // Position of the nearest point along the segment, from 0 to 1. The floor on the
                // divisor lets equal end points act as a circle.
                float h = clamp01(dot(pa, ba) / std::max(dot(ba, ba), 1e-9f));
                return length(pa - ba * h) - r;
            },
            box};
}

Shape taperedCapsule(V2 a, V2 b, float ra, float rb) {
    float m = std::max(ra, rb);
    Box box{{std::min(a.x, b.x) - m, std::min(a.y, b.y) - m},
            {std::max(a.x, b.x) + m, std::max(a.y, b.y) + m}};
    return {[a, b, ra, rb](V2 p) {
                V2 pb = b - a;
                p = p - a;
                float h = dot(pb, pb);
                // Coordinates relative to the axis: q.y is 0 at a and 1 at b, q.x is the sideways
                // offset on the same scale. The division by h requires a and b to differ.
                V2 q = V2{dot(p, V2{pb.y, -pb.x}), dot(p, pb)} / h;
                q.x = std::fabs(q.x);
                float bb = ra - rb;
                V2 c{std::sqrt(std::max(h - bb * bb, 1e-9f)), bb};
                float k = cross(c, q);
                float m2 = dot(c, q);
                float n = dot(q, q);
                // Picks the nearest part: the cap at a, the cap at b, or the slanted side between
                // them. With equal radii the two tests simply mean before a and past b.
                if (k < 0) return std::sqrt(h * n) - ra;
                if (k > c.x) return std::sqrt(h * (n + 1 - 2 * q.y)) - rb;
                return m2 - ra;
            },
            box};
}

Shape polygon(std::vector<V2> pts) {
    Box box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (V2 v : pts) {
        box.lo = {std::min(box.lo.x, v.x), std::min(box.lo.y, v.y)};
        box.hi = {std::max(box.hi.x, v.x), std::max(box.hi.y, v.y)};
    }
    // Shape operators copy closures freely, so the points are shared instead of being duplicated
    // with each copy. The move must come after the box loop, which still reads them.
    auto v = std::make_shared<const std::vector<V2>>(std::move(pts));
    return {[v](V2 p) {
                const auto& P = *v;
                size_t n = P.size();
                float d = dot(p - P[0], p - P[0]);
                float s = 1;
                for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    V2 e = P[j] - P[i], w = p - P[i];
                    V2 b = w - e * clamp01(dot(w, e) / std::max(dot(e, e), 1e-12f));
                    d = std::min(d, dot(b, b));
                    // Flips the sign for each edge that a horizontal ray from p crosses. One
                    // comparison includes equality and the other doesn't, so a vertex shared by
                    // two edges isn't counted twice.
                    bool c1 = p.y >= P[i].y, c2 = p.y<P[j].y, c3 = e.x * w.y> e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            box};
}

Shape polyline(std::vector<V2> pts, float r) {
    Box box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (V2 v : pts) {
        box.lo = {std::min(box.lo.x, v.x), std::min(box.lo.y, v.y)};
        box.hi = {std::max(box.hi.x, v.x), std::max(box.hi.y, v.y)};
    }
    auto v = std::make_shared<const std::vector<V2>>(std::move(pts));
    return {[v, r](V2 p) {
                const auto& P = *v;
                // With fewer than two points there is no segment, and this huge start value leaves
                // every position outside.
                float best = std::numeric_limits<float>::max();
                for (size_t i = 0; i + 1 < P.size(); ++i) {
                    V2 pa = p - P[i], ba = P[i + 1] - P[i];
                    float h = clamp01(dot(pa, ba) / std::max(dot(ba, ba), 1e-12f));
                    V2 q = pa - ba * h;
                    best = std::min(best, dot(q, q));
                }
                return std::sqrt(best) - r;
            },
            box.grown(r)};
}

Shape star(V2 c, int n, float outer, float inner, float rotation) {
    std::vector<V2> pts;
    for (int i = 0; i < n * 2; ++i) {
        float a = rotation - kPi / 2 + i * kPi / n;
        pts.push_back(c + fromAngle(a) * (i % 2 == 0 ? outer : inner));
    }
    return polygon(pts);
}

// Divides the vertical gap by the slope's length to approximate the perpendicular distance: 10
// units above a slope of 1 counts as about 7.07. `top` affects only the box, so it must not lie
// below the curve's highest point. The slope samples reach half a unit past x0 and x1, where h
// must still be defined.
Shape below(std::function<float(float)> h, float x0, float x1, float top, float bottom) {
    return {[h, x0, x1, bottom](V2 p) {
                float x = std::clamp(p.x, x0, x1);
                float y = h(x);
                float e = 0.5f;
                float slope = (h(x + e) - h(x - e)) / (2 * e);
                float d = (y - p.y) / std::sqrt(1 + slope * slope);
                d = std::max(d, p.y - bottom);
                d = std::max(d, std::max(x0 - p.x, p.x - x1));
                return d;
            },
            {{x0, top}, {x1, bottom}}};
}

Shape rectBelow(float y, float x0, float x1, float bottom) {
    return roundRect({x0, y}, {x1, bottom}, 0);
}

std::function<float(float)> tabulate(const std::function<float(float)>& f, float x0, float x1,
                                     float step) {
    // Rounding up can put the last sample beyond x1: a range of 10 with step 4 samples at 0, 4, 8
    // and 12.
    int n = std::max(2, int(std::ceil((x1 - x0) / step)) + 1);
    auto table = std::make_shared<std::vector<float>>(n);
    for (int i = 0; i < n; ++i) (*table)[i] = f(x0 + i * step);
    return [table, x0, step, n](float x) {
        float u = (x - x0) / step;
        // Outside the table the end values hold, which also keeps i + 1 in range below.
        if (u <= 0) return table->front();
        if (u >= n - 1) return table->back();
        int i = int(u);
        float t = u - i;
        return lerp((*table)[i], (*table)[i + 1], t);
    };
}

namespace {

// Returns p1 at t = 0 and p2 at t = 1; the outer points only shape the tangents, so neighbouring
// spans join smoothly.
V2 catmull(V2 p0, V2 p1, V2 p2, V2 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

}  // namespace

// Neighbour indexes wrap around, and each span leaves out its end because the next one starts
// there. Four points at 12 samples give 48.
std::vector<V2> smoothClosed(const std::vector<V2>& p, int samples) {
    std::vector<V2> out;
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        V2 p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
        for (int s = 0; s < samples; ++s)
            out.push_back(catmull(p0, p1, p2, p3, s / float(samples)));
    }
    return out;
}

// The end points stand in for their missing neighbours, and the last one is appended because spans
// omit their ends. The list must not be empty.
std::vector<V2> smoothOpen(const std::vector<V2>& p, int samples) {
    std::vector<V2> out;
    size_t n = p.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        V2 p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, n - 1)];
        for (int s = 0; s < samples; ++s)
            out.push_back(catmull(p0, p1, p2, p3, s / float(samples)));
    }
    out.push_back(p.back());
    return out;
}

std::vector<V2> quadBezier(V2 a, V2 c, V2 b, int samples) {
    std::vector<V2> out;
    for (int i = 0; i <= samples; ++i) {
        float t = i / float(samples);
        out.push_back(lerp(lerp(a, c, t), lerp(c, b, t), t));
    }
    return out;
}

std::vector<V2> cubicBezier(V2 a, V2 c1, V2 c2, V2 b, int samples) {
    std::vector<V2> out;
    for (int i = 0; i <= samples; ++i) {
        float t = i / float(samples);
        V2 ab = lerp(a, c1, t), bc = lerp(c1, c2, t), cd = lerp(c2, b, t);
        out.push_back(lerp(lerp(ab, bc, t), lerp(bc, cd, t), t));
    }
    return out;
}

V2 sagPoint(V2 a, V2 b, float sag, float t) {
    V2 p = lerp(a, b, t);
    // The factor 4t(1 - t) is 1 at the middle and 0.75 at a quarter, so `sag` is the drop from the
    // straight chord even when the ends differ in height.
    p.y += sag * 4 * t * (1 - t);
    return p;
}

std::vector<V2> sagLine(V2 a, V2 b, float sag, int samples) {
    std::vector<V2> out;
    for (int i = 0; i <= samples; ++i) out.push_back(sagPoint(a, b, sag, i / float(samples)));
    return out;
}

}  // namespace artgen
