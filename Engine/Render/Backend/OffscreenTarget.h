#pragma once
// An off-screen frame drawn by the software rasterizer: the headless backend behind PNG
// frames, screenshots of scripted runs and tests. Needs no display.

#include <memory>
#include <string>

#include "Engine/Render/FrameSink.h"
#include "Engine/Render/MeshBatch.h"
#include "Engine/Render/Texture.h"

namespace engine {

class SoftTarget;

class OffscreenTarget : public FrameSink {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget() override;

    int width() const override;
    int height() const override;
    void DrawFrame(const DrawList& sorted, const RenderView& view) override;

    /// A copy of the last frame (opaque RGBA).
    std::shared_ptr<Texture> Capture() const;
    /// The last frame itself, valid until the next frame is drawn.
    const Texture& frame() const;
    /// Writes the last frame as PNG, creating missing folders. False with `error` when not.
    bool SavePng(const std::string& file, std::string& error) const;

private:
    std::unique_ptr<SoftTarget> target_;
    MeshBatch meshes_;  // kept for its buffers
};

/// Writes a texture as PNG (creating missing folders). False with `error` (one line) when
/// it cannot.
bool SaveTexturePng(const Texture& texture, const std::string& file, std::string& error);

}  // namespace engine
