#pragma once
// The triangles a UI graphic draws, built in its local space (origin at the pivot).

#include <cstdint>
#include <vector>

#include "Engine/Core/Math.h"

namespace engine {

struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
    /// Adds a vertex and returns its index.
    uint32_t Add(Vector2 position, Vector2 uv, Color color) {
        vertices.push_back({position, uv, color});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    /// An axis-aligned quad from `lo` to `hi` with texture coordinates `uvLo`..`uvHi`.
    void Quad(Vector2 lo, Vector2 hi, Vector2 uvLo, Vector2 uvHi, Color color) {
        uint32_t a = Add(lo, uvLo, color);
        uint32_t b = Add({lo.x, hi.y}, {uvLo.x, uvHi.y}, color);
        uint32_t c = Add(hi, uvHi, color);
        uint32_t d = Add({hi.x, lo.y}, {uvHi.x, uvLo.y}, color);
        Triangle(a, b, c);
        Triangle(c, d, a);
    }
};

}  // namespace engine
