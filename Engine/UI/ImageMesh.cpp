/*
 * Builds the quads and triangle fans for stretched, sliced and partly filled pictures. Fills are
 * worked out in a unit square, and Lerp2 maps each point to both the local rectangle and the uv
 * rectangle, so cutting the shape cuts the picture without shifting it. Filled draws bars itself
 * and sends partial wipes to RadialFan. The functions add to the mesh without clearing it, which
 * is left to the caller.
 */
#include "Engine/UI/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::image_mesh {

namespace {

Vector2 Lerp2(Rect r, Vector2 t) {
    return {r.x + r.width * t.x, r.y + r.height * t.y};
}

// std::fmod keeps the sign of its input, so -90 stays -90 and needs the extra 360 to become 270.
float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}

// Where a ray from `c` (inside or on the unit square) at `degrees` leaves the square.
Vector2 RayToSquareEdge(Vector2 c, float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    float t = 1e9f;
    // Each axis gives the distance to the side the ray heads for, and the nearer one is hit first.
    // Tiny components are skipped: the sine of 180 degrees comes out not quite 0 in floats, and
    // from a centre on the bottom edge that could give distance 0 and pull the point back onto the
    // centre.
    if (std::fabs(d.x) > 1e-6f) t = std::min(t, ((d.x > 0 ? 1.f : 0.f) - c.x) / d.x);
    if (std::fabs(d.y) > 1e-6f) t = std::min(t, ((d.y > 0 ? 1.f : 0.f) - c.y) / d.y);
    t = std::max(t, 0.f);
    Vector2 p = c + d * t;
    return {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
}

// A fan from `centre` over the part of the unit square swept from `startDeg` through
// `sweepDeg` degrees (clockwise or not), mapped to `r` and `uv`.
void RadialFan(UIMesh& mesh, Rect r, Rect uv, Vector2 centre, float startDeg, float sweepDeg,
               bool clockwise, Color color) {
    if (sweepDeg <= 0) return;
    struct Point {
        float s;  // degrees swept from the start
        Vector2 p;
    };
    // The outline of the fan: its start, the corners it passes, and its end.
    std::vector<Point> points;
    points.push_back({0, RayToSquareEdge(centre, startDeg)});
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vector2 k : corners) {
        Vector2 d = k - centre;
        // A corner that is itself the centre has no direction from it, and is already the fan's
        // first vertex.
        if (d.SqrMagnitude() < 1e-10f) continue;
        float deg = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Measured in the direction of travel, so s grows along the sweep either way. Clockwise
        // from 90, a corner at 45 degrees has s = 45.
        float s = clockwise ? Wrap360(startDeg - deg) : Wrap360(deg - startDeg);
        // Corners at either end of the sweep are left out, as the start and end points already
        // stand there and would form empty triangles with them.
        if (s > 1e-4f && s < sweepDeg - 1e-4f) points.push_back({s, k});
    }
    float endDeg = clockwise ? startDeg - sweepDeg : startDeg + sweepDeg;
    points.push_back({sweepDeg, RayToSquareEdge(centre, endDeg)});
    // Only the corners between the fixed first and last points are sorted; they were gathered in
    // table order, not sweep order.
    std::sort(points.begin() + 1, points.end() - 1,
              [](const Point& a, const Point& b) { return a.s < b.s; });
    uint32_t c = mesh.Add(Lerp2(r, centre), Lerp2(uv, centre), color);
    uint32_t prev = mesh.Add(Lerp2(r, points[0].p), Lerp2(uv, points[0].p), color);
    for (size_t i = 1; i < points.size(); ++i) {
        uint32_t next = mesh.Add(Lerp2(r, points[i].p), Lerp2(uv, points[i].p), color);
        // The vertex order is swapped so that both sweep directions produce the same winding.
        if (clockwise)
            mesh.Triangle(c, prev, next);
        else
            mesh.Triangle(c, next, prev);
        prev = next;
    }
}

}  // namespace

Rect FitAspect(Rect r, float aspect, Vector2 pivot) {
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    Rect out = r;
    // A rectangle that is too wide keeps its height, and the pivot shares out the spare width: 200
    // x 100 at aspect 1 and pivot 0.5 becomes 100 wide, moved right by 50.
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x = r.x + (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / aspect;
        out.y = r.y + (r.height - out.height) * pivot.y;
    }
    return out;
}

void Simple(UIMesh& mesh, Rect r, Rect uv, Color color) {
    mesh.Quad({r.x, r.y}, {r.xMax(), r.yMax()}, {uv.x, uv.y}, {uv.xMax(), uv.yMax()}, color);
}

void Sliced(UIMesh& mesh, Rect r, Rect uv, Vector4 border, Vector4 uvBorder, bool fillCenter,
            Color color) {
    // Borders wider than the rectangle shrink evenly so the two sides meet.
    float sx = border.x + border.z, sy = border.y + border.w;
    // With borders of 20 + 20 in a width of 30, k is 0.75 and each becomes 15. uvBorder is not
    // scaled, so the border picture is squeezed and not cropped.
    if (sx > std::fabs(r.width) && sx > 0) {
        float k = std::fabs(r.width) / sx;
        border.x *= k;
        border.z *= k;
    }
    if (sy > std::fabs(r.height) && sy > 0) {
        float k = std::fabs(r.height) / sy;
        border.y *= k;
        border.w *= k;
    }
    // Four lines per axis bound three strips; the same index in the position and uv arrays means
    // the same line.
    const float xs[4] = {r.x, r.x + border.x, r.xMax() - border.z, r.xMax()};
    const float ys[4] = {r.y, r.y + border.y, r.yMax() - border.w, r.yMax()};
    const float us[4] = {uv.x, uv.x + uvBorder.x, uv.xMax() - uvBorder.z, uv.xMax()};
    const float vs[4] = {uv.y, uv.y + uvBorder.y, uv.yMax() - uvBorder.w, uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Leaves out strips with no area, such as a side whose border is 0.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            mesh.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                      {us[i + 1], vs[j + 1]}, color);
        }
}

void Filled(UIMesh& mesh, Rect r, Rect uv, int method, float amount, int origin, bool clockwise,
            Color color) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0) return;
    switch (method) {
        case 0: {  // horizontal bar from the left (0) or the right (1)
            // An amount of 0.3 from the right covers 0.7 to 1. An origin other than 1 counts as
            // the left.
            float lo = origin == 1 ? 1 - amount : 0, hi = origin == 1 ? 1 : amount;
            mesh.Quad(Lerp2(r, {lo, 0}), Lerp2(r, {hi, 1}), Lerp2(uv, {lo, 0}), Lerp2(uv, {hi, 1}),
                      color);
            return;
        }
        case 1: {  // vertical bar from the bottom (0) or the top (1)
            float lo = origin == 1 ? 1 - amount : 0, hi = origin == 1 ? 1 : amount;
            mesh.Quad(Lerp2(r, {0, lo}), Lerp2(r, {1, hi}), Lerp2(uv, {0, lo}), Lerp2(uv, {1, hi}),
                      color);
            return;
        }
        case 2: {  // quarter wipe around a corner
            static const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // The lowest angle of the quarter that faces into the square from each corner. A
            // clockwise wipe starts at the other end, hence + 90: from the top-left it runs from 0
            // down to -90.
            static const float spanStart[4] = {0, -90, 180, 90};
            int o = std::clamp(origin, 0, 3);
            float a = spanStart[o];
            RadialFan(mesh, r, uv, centres[o], clockwise ? a + 90 : a, 90 * amount, clockwise,
                      color);
            return;
        }
        case 3: {  // half wipe around the middle of an edge
            static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            // From the middle of an edge the square spans 180 degrees, so the clockwise start lies
            // 180 further on.
            static const float spanStart[4] = {0, -90, 180, 90};
            int o = std::clamp(origin, 0, 3);
            float a = spanStart[o];
            RadialFan(mesh, r, uv, centres[o], clockwise ? a + 180 : a, 180 * amount, clockwise,
                      color);
            return;
        }
        default: {  // full clock wipe around the centre, starting at the origin side
            static const float starts[4] = {-90, 0, 90, 180};
            int o = std::clamp(origin, 0, 3);
            // At a full turn the sweep would start and end at the same point; one quad covers the
            // rectangle instead.
            if (amount >= 1) {
                Simple(mesh, r, uv, color);
                return;
            }
            // A clockwise quarter from the bottom goes from (0.5, 0) past corner (0, 0) to (0,
            // 0.5), which makes two triangles.
            RadialFan(mesh, r, uv, {0.5f, 0.5f}, starts[o], 360 * amount, clockwise, color);
            return;
        }
    }
}

}  // namespace engine::image_mesh
