#pragma once
// A batch of triangles ready for a backend: one texture, one blend mode, screen-pixel
// positions (origin bottom-left) and texture coordinates (origin bottom-left).

#include <memory>
#include <optional>
#include <vector>

#include "Engine/Render/DrawItem.h"

namespace engine {

struct Mesh {
    std::shared_ptr<const Texture> texture;  // null = white
    std::vector<Vertex> vertices;            // three per triangle
    BlendMode blend = BlendMode::Alpha;
    std::optional<Rect> clip;

    /// Appends the quad a-b-c-d (corner order of DrawItem) as two triangles.
    void AddQuad(const Vertex& bl, const Vertex& tl, const Vertex& tr, const Vertex& br) {
        vertices.insert(vertices.end(), {bl, tl, tr, bl, tr, br});
    }
};

}  // namespace engine
