#pragma once
// One frame's meshes, kept from frame to frame by whoever draws (a frame sink): Clear()
// keeps every mesh's vertex buffer for the next frame's Add(), so a steady frame builds its
// meshes without allocating. Meshes hold no texture between frames.

#include <vector>

#include "Engine/Render/Mesh.h"

namespace engine {

class MeshBatch {
public:
    /// A new, empty mesh at the end (alpha blend, no texture, no clip). The reference is
    /// valid until the next Add.
    Mesh& Add() {
        if (spare_.empty()) return meshes_.emplace_back();
        meshes_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        return meshes_.back();
    }
    /// Makes every mesh spare (the frame is drawn).
    void Clear() {
        // Last first, so that the next frame's first mesh gets this frame's first buffer:
        // a steady frame's meshes find the room they had.
        for (auto it = meshes_.rbegin(); it != meshes_.rend(); ++it) {
            Mesh& m = *it;
            m.texture.reset();
            m.vertices.clear();
            m.blend = BlendMode::Alpha;
            m.clip.reset();
            spare_.push_back(std::move(m));
        }
        meshes_.clear();
    }
    const std::vector<Mesh>& Meshes() const { return meshes_; }
    size_t size() const { return meshes_.size(); }
    Mesh& operator[](size_t i) { return meshes_[i]; }

private:
    std::vector<Mesh> meshes_;
    std::vector<Mesh> spare_;
};

}  // namespace engine
