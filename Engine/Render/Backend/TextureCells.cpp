/*
 * Cuts triangle lists by convex clipping, one function along the whole-number grid of texture
 * coordinates and the other against a rectangle of positions. Both read the input three vertices
 * at a time and ignore an incomplete triple at the end. A triangle that already fits is copied;
 * another is clipped as a polygon and turned back into triangles as a fan. Results are appended
 * without clearing `out`, which must not be the input vector, since pointers into the input are
 * held while `out` grows.
 */
#include "Engine/Render/Backend/TextureCells.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounding noise of the mesh builders (1 + 1e-7): treated as inside.
constexpr float kSlack = 1e-4f;

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    return Vertex{Vector2::Lerp(a.position, b.position, t), Vector2::Lerp(a.uv, b.uv, t),
                  Color::Lerp(a.color, b.color, t)};
}

float Coord(const Vertex& v, int axis) {
    return axis == 0 ? v.uv.x : v.uv.y;
}

// Keeps the part of a convex polygon where the coordinate on `axis` is >= lo (keepAbove)
// or <= lo (otherwise): one Sutherland-Hodgman step.
void ClipHalf(const std::vector<Vertex>& poly, int axis, float edge, bool keepAbove,
              std::vector<Vertex>& out) {
    out.clear();
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % n];
        float da = Coord(a, axis) - edge, db = Coord(b, axis) - edge;
        // Flipping both signs lets one test serve both directions. A corner exactly on the edge
        // counts as inside either way, so neighbouring cells share the cut line and leave no gap.
        if (!keepAbove) da = -da, db = -db;
        bool ina = da >= 0, inb = db >= 0;
        if (ina) out.push_back(a);
        // The signs differ here, so the divisor cannot be zero. With edge 1, a at 0.5 and b at
        // 1.5, t is -0.5 / -1 = 0.5, which lands on 1.
        if (ina != inb) out.push_back(Lerp(a, b, da / (da - db)));
    }
}

bool Inside(const Vertex* t) {
    for (int i = 0; i < 3; ++i)
        if (t[i].uv.x < -kSlack || t[i].uv.x > 1 + kSlack || t[i].uv.y < -kSlack ||
            t[i].uv.y > 1 + kSlack)
            return false;
    return true;
}

// Whole-number cells a triangle spans on one axis: [first, last].
void CellRange(const Vertex* t, int axis, int& first, int& last) {
    float lo = std::min({Coord(t[0], axis), Coord(t[1], axis), Coord(t[2], axis)});
    float hi = std::max({Coord(t[0], axis), Coord(t[1], axis), Coord(t[2], axis)});
    first = static_cast<int>(std::floor(lo + kSlack));
    // An upper end on a whole number does not open another cell: 0 to 2 gives cells 0 and 1. The
    // max covers a triangle flat on a line, where 2 to 2 would otherwise give last = 1 below first
    // = 2.
    last = std::max(first, static_cast<int>(std::ceil(hi - kSlack)) - 1);
    if (last - first >= kMaxCellsPerAxis) last = first + kMaxCellsPerAxis - 1;
}

float Into01(float c, int cell, WrapMode wrap) {
    // With cell 2, a coordinate of 2.25 becomes 0.25 when repeating and 1 when clamped. The clamp
    // below also catches what the uncut outermost strips leave beyond their cell.
    float v = wrap == WrapMode::Repeat ? c - static_cast<float>(cell) : c;
    return std::clamp(v, 0.f, 1.f);
}

void EmitFan(const std::vector<Vertex>& poly, int cu, int cv, WrapMode wrap,
             std::vector<Vertex>& out) {
    if (poly.size() < 3) return;
    auto moved = [&](Vertex v) {
        v.uv = {Into01(v.uv.x, cu, wrap), Into01(v.uv.y, cv, wrap)};
        return v;
    };
    Vertex first = moved(poly[0]);
    // A clipped triangle stays convex, so a fan from its first corner covers it: five corners give
    // three triangles.
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        out.push_back(first);
        out.push_back(moved(poly[i]));
        out.push_back(moved(poly[i + 1]));
    }
}

}  // namespace

void CutIntoTextureCells(const std::vector<Vertex>& in, WrapMode wrap, std::vector<Vertex>& out) {
    std::vector<Vertex> tri, column, half, cell;
    for (size_t i = 0; i + 2 < in.size(); i += 3) {
        const Vertex* t = &in[i];
        if (Inside(t)) {
            for (int k = 0; k < 3; ++k) {
                Vertex v = t[k];
                v.uv = {std::clamp(v.uv.x, 0.f, 1.f), std::clamp(v.uv.y, 0.f, 1.f)};
                out.push_back(v);
            }
            continue;
        }
        int u0, u1, v0, v1;
        CellRange(t, 0, u0, u1);
        CellRange(t, 1, v0, v1);
        tri.assign(t, t + 3);
        for (int cu = u0; cu <= u1; ++cu) {
            // The strip of the triangle inside u in [cu, cu + 1]; the outermost strips keep
            // what lies beyond (it is clamped, or beyond the cell limit).
            column = tri;
            // ClipHalf empties its output before reading its input, so the two must be different
            // vectors; the swap then makes the result current and keeps both buffers for reuse.
            if (cu > u0) ClipHalf(column, 0, float(cu), true, half), column.swap(half);
            if (cu < u1) ClipHalf(column, 0, float(cu + 1), false, half), column.swap(half);
            if (column.size() < 3) continue;
            for (int cv = v0; cv <= v1; ++cv) {
                // Starts again from the whole strip, because the cuts for the previous v cell have
                // consumed `cell`.
                cell = column;
                if (cv > v0) ClipHalf(cell, 1, float(cv), true, half), cell.swap(half);
                if (cv < v1) ClipHalf(cell, 1, float(cv + 1), false, half), cell.swap(half);
                EmitFan(cell, cu, cv, wrap, out);
            }
        }
    }
}

void ClipToRect(const std::vector<Vertex>& in, float x0, float y0, float x1, float y1,
                std::vector<Vertex>& out) {
    std::vector<Vertex> poly, next;
    // One Sutherland-Hodgman step on a position axis.
    auto clip = [&](int axis, float edge, bool keepAbove) {
        next.clear();
        const size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
            const Vertex& a = poly[i];
            const Vertex& b = poly[(i + 1) % n];
            float da = (axis == 0 ? a.position.x : a.position.y) - edge;
            float db = (axis == 0 ? b.position.x : b.position.y) - edge;
            if (!keepAbove) da = -da, db = -db;
            const bool ina = da >= 0, inb = db >= 0;
            if (ina) next.push_back(a);
            // Interpolates texture coordinates and colour along with the position, so the picture
            // does not shift at the cut.
            if (ina != inb) next.push_back(Lerp(a, b, da / (da - db)));
        }
        poly.swap(next);
    };
    for (size_t i = 0; i + 2 < in.size(); i += 3) {
        const Vertex* t = &in[i];
        bool inside = true;
        for (int k = 0; k < 3; ++k)
            inside = inside && t[k].position.x >= x0 && t[k].position.x <= x1 &&
                     t[k].position.y >= y0 && t[k].position.y <= y1;
        if (inside) {
            out.insert(out.end(), t, t + 3);
            continue;
        }
        poly.assign(t, t + 3);
        // The four cuts work on `poly` in turn and each can add one corner, so at most seven
        // remain. A triangle wholly outside ends up empty and the fan loop adds nothing.
        clip(0, x0, true);
        clip(0, x1, false);
        clip(1, y0, true);
        clip(1, y1, false);
        for (size_t k = 1; k + 1 < poly.size(); ++k)
            out.insert(out.end(), {poly[0], poly[k], poly[k + 1]});
    }
}

}  // namespace engine
