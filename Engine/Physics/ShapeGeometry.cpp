/*
 * Cleans up outlines for colliders: welds near-duplicate points, builds convex hulls and cuts
 * polygons into convex pieces. Most decisions come down to the sign of one cross product, positive
 * for a left turn. The longest path is ConvexPieces: it winds the outline counter-clockwise, keeps
 * it whole when it is convex and small enough, and otherwise checks it for crossing edges and
 * clips triangles off it. Nothing is stored between calls, so results live in the caller's
 * vectors.
 */
#include "Engine/Physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::geometry {
namespace {

// Twice the signed area of the triangle o, a, b. With o (0,0), a (1,0), b (0,1) it gives 1;
// swapping a and b gives -1, and points on one line give 0.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Counter-clockwise triangle; points on an edge count as inside so ears stay clean.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// The ends of each segment must lie strictly on opposite sides of the other. Segments that only
// touch, or lie along one line, give a zero and do not count as crossing.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool IsSimple(const std::vector<Vector2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a point
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

}  // namespace

// Shoelace sum over the edges, including the closing one. The unit square taken counter-clockwise
// gives 2, clockwise -2.
float SignedArea2(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

std::vector<Vector2> RemoveDuplicates(const std::vector<Vector2>& points, float weld) {
    std::vector<Vector2> out;
    RemoveDuplicates(points, weld, out);
    return out;
}

void RemoveDuplicates(const std::vector<Vector2>& points, float weld, std::vector<Vector2>& out) {
    out.clear();
    // Compares with the last point kept, not the last one read, so small steps add up: with weld
    // 0.1, x values 0, 0.06, 0.12 keep 0 and 0.12.
    for (const Vector2& p : points)
        if (out.empty() || (p - out.back()).SqrMagnitude() > weld * weld) out.push_back(p);
    while (out.size() > 1 && (out.front() - out.back()).SqrMagnitude() <= weld * weld)
        out.pop_back();
}

std::vector<Vector2> ConvexHull(std::vector<Vector2> pts, float weld) {
    std::vector<Vector2> hull, work;
    ConvexHull(pts, weld, hull, work);
    return hull;
}

void ConvexHull(const std::vector<Vector2>& points, float weld, std::vector<Vector2>& hull,
                std::vector<Vector2>& unique) {
    unique.assign(points.begin(), points.end());
    // The chain below needs points from left to right, with ties in x ordered by y.
    std::sort(unique.begin(), unique.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Drop points near one kept before them (in place: the kept ones are the front).
    size_t kept = 0;
    for (size_t i = 0; i < unique.size(); ++i) {
        const Vector2 p = unique[i];
        bool near = false;
        // Looks at every kept point, since two close points can be far apart in the sorted order
        // when others share nearly the same x.
        for (size_t j = 0; j < kept; ++j)
            near = near || (p - unique[j]).SqrMagnitude() <= weld * weld;
        if (!near) unique[kept++] = p;
    }
    unique.resize(kept);
    // Too few points for an area: the caller gets the zero, one or two that are left.
    if (unique.size() < 3) {
        hull.assign(unique.begin(), unique.end());
        return;
    }
    // Andrew's monotone chain; strict turns drop collinear points.
    hull.resize(2 * unique.size());
    size_t k = 0;
    for (const Vector2& p : unique) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The way back builds the upper side. `lower` stops the pops from eating into the finished
    // lower side.
    for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
        const Vector2& p = unique[i];
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The walk back ends on the starting point again, so the last entry is dropped. Points all on
    // one line leave just their two ends.
    hull.resize(k - 1);
}

bool IsConvex(const std::vector<Vector2>& p) {
    size_t n = p.size();
    if (n < 3) return false;
    float sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        if (c == 0) return false;
        // The first corner sets the winding that the others must match.
        if (sign == 0) sign = c;
        if ((c > 0) != (sign > 0)) return false;
    }
    // A convex-looking star (turning twice round) is not convex: its area tells.
    float turn = 0;
    // Adds up the turning angles: once round is 2 pi, while a five-pointed star drawn in one
    // stroke reaches 4 pi.
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = p[(i + 1) % n] - p[i], b = p[(i + 2) % n] - p[(i + 1) % n];
        turn += std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
    }
    return std::fabs(std::fabs(turn) - 2 * Mathf::PI) < 0.01f;
}

bool ConvexPieces(const std::vector<Vector2>& polygon, int maxVertices,
                  std::vector<std::vector<Vector2>>& pieces) {
    std::vector<Vector2> p = polygon;
    if (p.size() < 3) return false;
    // The ear test takes a left turn as a convex corner, which holds only for counter-clockwise
    // outlines.
    if (SignedArea2(p) < 0) std::reverse(p.begin(), p.end());
    if (IsConvex(p) && static_cast<int>(p.size()) <= maxVertices) {
        pieces.push_back(p);
        return true;
    }
    if (!IsSimple(p)) return false;
    // Ear clipping into triangles; collinear corners are dropped on the way.
    std::vector<Vector2> ring = p;
    // Bounds the loop when no corner qualifies as an ear: 5 points allow 33 rounds.
    size_t guard = ring.size() * ring.size() + 8;
    size_t i = 0;
    while (ring.size() > 3 && guard-- > 0) {
        size_t n = ring.size();
        Vector2 a = ring[(i + n - 1) % n], b = ring[i % n], c = ring[(i + 1) % n];
        float turn = Cross(a, b, c);
        if (turn == 0) {
            ring.erase(ring.begin() + static_cast<long>(i % n));
            continue;
        }
        bool ear = turn > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            const Vector2& q = ring[k];
            if (k == (i + n - 1) % n || k == i % n || k == (i + 1) % n) continue;
            // A point equal to a corner, as where the outline touches itself, must not block the
            // ear.
            if (q == a || q == b || q == c) continue;
            if (InTriangle(q, a, b, c)) ear = false;
        }
        if (ear) {
            pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i % n));
            // Cutting b changes the corner before it, so that one is tried next.
            if (i > 0) --i;
        } else {
            i = (i + 1) % n;
        }
    }
    if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > 0) pieces.push_back(ring);
    return ring.size() <= 3;
}

}  // namespace engine::geometry
