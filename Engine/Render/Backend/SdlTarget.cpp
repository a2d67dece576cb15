/*
 * Draws meshes through an SDL_Renderer. For each mesh, Draw picks a mip level, has Prepare bring
 * the SDL copy of the texture up to date, cuts and clips the triangles, and hands them over with y
 * flipped, since SDL counts rows from the top. SDL textures are cached by the source's uid;
 * EndFrame frees those whose source is gone.
 */
#include "Engine/Render/Backend/SdlTarget.h"

#include <SDL.h>

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Render/Backend/TextureCells.h"

namespace engine {
namespace {

// Clamped first, so bright or negative colours cannot wrap round: 1.5 gives 255, and 0.5 gives
// 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f));
}

}  // namespace

// Working buffers kept between draws, so their capacity is reused.
struct SdlTarget::Scratch {
    std::vector<Vertex> cells;
    std::vector<Vertex> clipped;
    std::vector<SDL_Vertex> vertices;
};

SdlTarget::SdlTarget(SDL_Renderer* renderer)
    : renderer_(renderer), scratch_(std::make_unique<Scratch>()) {}

// The renderer is not destroyed here, and must still exist at this point because the textures
// belong to it.
SdlTarget::~SdlTarget() {
    for (auto& [id, u] : uploads_)
        if (u.texture) SDL_DestroyTexture(u.texture);
}

int SdlTarget::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlTarget::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlTarget::Clear(Color c) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
    SDL_RenderClear(renderer_);
}

// Returns the SDL copy of a texture, made on first use and uploaded again only when the version
// differs. Null when SDL cannot create it.
SDL_Texture* SdlTarget::Prepare(const std::shared_ptr<const Texture>& texture) {
    Upload& u = uploads_[texture->uid()];
    bool bilinear = texture->filter == FilterMode::Bilinear;
    // An SDL texture cannot change size, so a resized source needs a new one.
    if (u.texture && (u.width != texture->width() || u.height != texture->height())) {
        SDL_DestroyTexture(u.texture);
        u.texture = nullptr;
    }
    if (!u.texture) {
        u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      texture->width(), texture->height());
        if (!u.texture) {
            Log::Error(std::string("Cannot create a texture: ") + SDL_GetError());
            // Leaves no half-made entry behind, so the next draw tries again.
            uploads_.erase(texture->uid());
            return nullptr;
        }
        u.width = texture->width();
        u.height = texture->height();
        u.version = 0;
        SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
        u.bilinear = !bilinear;  // forces the scale mode below
    }
    if (u.bilinear != bilinear) {
        SDL_SetTextureScaleMode(u.texture, bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        u.bilinear = bilinear;
    }
    if (u.version != texture->version()) {
        SDL_UpdateTexture(u.texture, nullptr, texture->data(), texture->width() * 4);
        u.version = texture->version();
    }
    // Does not keep the source alive; EndFrame checks whether it has expired.
    u.source = texture;
    return u.texture;
}

void SdlTarget::Draw(const Mesh& mesh) {
    if (mesh.vertices.size() < 3) return;
    std::shared_ptr<const Texture> tex = mesh.texture ? mesh.texture : Texture::White();
    if (int level = MipLevelFor(mesh, *tex); level > 0)
        if (auto mip = tex->MipLevel(level)) tex = mip;
    SDL_Texture* t = Prepare(tex);
    if (!t) return;
    SDL_BlendMode blend =
        mesh.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // Set for each draw, because normal and additive meshes can share one texture.
    SDL_SetTextureBlendMode(t, blend);

    int h = height();
    if (mesh.clip) {
        const Rect& c = *mesh.clip;
        // The clip's top edge becomes SDL's y: on a target 600 high, a clip at y 100 with height
        // 50 ends at 150 and starts at row 450.
        SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(h - c.yMax())),
                   static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
        if (r.w <= 0 || r.h <= 0) return;
        SDL_RenderSetClipRect(renderer_, &r);
    } else {
        // The renderer keeps its clip between draws, so the previous mesh's must be lifted.
        SDL_RenderSetClipRect(renderer_, nullptr);
    }

    // SDL takes texture coordinates in [0, 1] only: tiled and scrolled pictures are cut
    // into one piece per repeat first.
    std::vector<Vertex>& cells = scratch_->cells;
    cells.clear();
    CutIntoTextureCells(mesh.vertices, tex->wrap, cells);
    // Nothing far past the target's edges either (a pixel of margin keeps edges exact).
    std::vector<Vertex>& clipped = scratch_->clipped;
    clipped.clear();
    ClipToRect(cells, -1.f, -1.f, static_cast<float>(width()) + 1.f, static_cast<float>(h) + 1.f,
               clipped);
    if (clipped.empty()) return;
    std::vector<SDL_Vertex>& v = scratch_->vertices;
    v.resize(clipped.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const Vertex& s = clipped[i];
        // Both the position and the texture coordinate are flipped, which keeps the picture
        // upright.
        v[i].position = {s.position.x, h - s.position.y};
        v[i].tex_coord = {s.uv.x, 1.f - s.uv.y};
        v[i].color = {ToByte(s.color.r), ToByte(s.color.g), ToByte(s.color.b), ToByte(s.color.a)};
    }
    // Without an index list, each three vertices in a row form a triangle.
    if (SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), nullptr, 0) != 0) {
        // Once per target: a broken renderer would fill the log.
        if (failedDraws_++ == 0) Log::Error(std::string("Drawing failed: ") + SDL_GetError());
    }
}

void SdlTarget::EndFrame() {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // erase returns the next entry, so the loop steps on only when nothing was removed.
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
