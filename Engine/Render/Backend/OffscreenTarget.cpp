#include "Engine/Render/Backend/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "Engine/Render/Backend/SoftTarget.h"
#include "Engine/Render/FramePainter.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height)
    : target_(std::make_unique<SoftTarget>(width, height)) {}

OffscreenTarget::~OffscreenTarget() = default;

int OffscreenTarget::width() const {
    return target_->width();
}
int OffscreenTarget::height() const {
    return target_->height();
}

void OffscreenTarget::DrawFrame(const DrawList& sorted, const RenderView& view) {
    PaintFrame(*target_, sorted, view);
}

std::shared_ptr<Texture> OffscreenTarget::Capture() const {
    return target_->Capture();
}

bool OffscreenTarget::SavePng(const std::string& file, std::string& error) const {
    return SaveTexturePng(target_->frame(), file, error);
}

bool SaveTexturePng(const Texture& texture, const std::string& file, std::string& error) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // SDL only reads the bytes here; the const_cast does not lead to a write.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(texture.data()), texture.width(), texture.height(), 32,
        texture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) error = "cannot write " + file + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
