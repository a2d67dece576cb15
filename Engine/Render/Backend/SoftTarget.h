#pragma once
// The software rasterizer: draws meshes into an RGBA picture on the CPU with bilinear or
// point sampling, wrapping or clamped textures, per-vertex colour, alpha and additive
// blending and clip rectangles. It needs no display, and gives the same picture on every
// machine, so off-screen frames and golden-image tests use it.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Engine/Render/Backend/MeshTarget.h"

namespace engine {

class BandWorkers;

class SoftTarget : public MeshTarget {
public:
    SoftTarget(int width, int height);
    ~SoftTarget() override;

    int width() const override { return frame_->width(); }
    int height() const override { return frame_->height(); }
    void Clear(Color background) override;
    void Draw(const Mesh& mesh) override;
    /// Draws bands of rows on several threads (one where threads are not available): the
    /// same picture as drawing the meshes one by one, in a fraction of the time.
    void DrawAll(const std::vector<Mesh>& meshes) override;

    /// The picture drawn so far (opaque after Clear).
    const Texture& frame() const;
    /// A copy of the picture.
    std::shared_ptr<Texture> Capture() const;

private:
    /// The texture a mesh draws with (its mip level when shrunk); made on the calling thread.
    static std::shared_ptr<const Texture> TextureFor(const Mesh& mesh);
    /// Draws `mesh` with `tex` into rows [rowBegin, rowEnd) only (row 0 = top).
    void DrawRows(const Mesh& mesh, const Texture& tex, int rowBegin, int rowEnd);
    /// Fills rows [rowBegin, rowEnd) with the pending clear colour.
    void FillRows(int rowBegin, int rowEnd) const;
    /// Fills the whole frame if a clear is pending (before drawing one mesh, or reading).
    void ApplyClear() const;
    std::shared_ptr<Texture> frame_;
    mutable std::optional<Color32> pendingClear_;  // Clear() is done while drawing bands
    std::unique_ptr<BandWorkers> workers_;         // made on the first large frame
    // Per frame, kept so that a steady frame allocates nothing.
    std::vector<std::shared_ptr<const Texture>> textures_;
    std::vector<std::pair<int, int>> rows_;  // rows each mesh may touch
};

}  // namespace engine
