/*
 * Passes frames to a software rasterizer and saves the result as PNG. DrawFrame paints into the
 * target, whose picture stays there for Capture, frame and SavePng to read until the next one.
 */
#include "Engine/Render/Backend/OffscreenTarget.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "Engine/Render/Backend/SoftTarget.h"
#include "Engine/Render/FramePainter.h"
#include "Engine/Render/PngStripWriter.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height)
    : target_(std::make_unique<SoftTarget>(width, height)) {}

// Defined here, where SoftTarget is a complete type, as the unique_ptr needs to delete it.
OffscreenTarget::~OffscreenTarget() = default;

int OffscreenTarget::width() const {
    return target_->width();
}
int OffscreenTarget::height() const {
    return target_->height();
}

void OffscreenTarget::DrawFrame(const DrawList& sorted, const RenderView& view) {
    PaintFrame(*target_, sorted, view, meshes_);
}

std::shared_ptr<Texture> OffscreenTarget::Capture() const {
    return target_->Capture();
}

const Texture& OffscreenTarget::frame() const {
    return target_->frame();
}

bool OffscreenTarget::SavePng(const std::string& file, std::string& error) const {
    return SaveTexturePng(target_->frame(), file, error);
}

bool SaveTexturePng(const Texture& texture, const std::string& file, std::string& error) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    // A bare file name has no parent folder to make. With `ec` given, a failure here does not
    // throw.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Frames are looked at, not shipped: written fast, in strips on several threads.
    return WritePngInStrips(file, texture.width(), texture.height(), texture.data(),
                            std::clamp(std::thread::hardware_concurrency(), 1u, 8u), error);
}

}  // namespace engine
