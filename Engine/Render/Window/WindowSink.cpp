/*
 * Draws each frame through one of two paths chosen at construction: straight into the SDL
 * renderer, or into a memory picture by the engine's own rasterizer, which is then uploaded as a
 * texture and copied to the window. Both paths share the mesh buffers and end in the same present
 * call. A requested screenshot is taken between drawing and presenting, and its pixels are handed
 * to a writer that reports back through a callback. Without a renderer, drawing does nothing.
 */
#include "Engine/Render/Window/WindowSink.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Engine/Core/Log.h"
#include "Engine/Core/PlatformEvents.h"
#include "Engine/Render/Backend/OffscreenTarget.h"
#include "Engine/Render/Backend/SdlTarget.h"
#include "Engine/Render/Backend/SoftTarget.h"
#include "Engine/Render/FramePainter.h"
#include "Engine/Render/ShotWriter.h"
#include "Engine/Render/Window/ScreenshotFolder.h"

namespace engine {

WindowSink::WindowSink(SDL_Window* window) : window_(window) {
    renderer_ =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::Error(std::string("Cannot draw into the window: ") + SDL_GetError());
        return;
    }
    // SDL's software renderer maps textures too coarsely for small pictures; the engine's own
    // rasterizer draws the same picture as the off-screen frames instead.
    if (RendererName() == "software")
        soft_ = std::make_unique<SoftTarget>(width(), height());
    else
        gpu_ = std::make_unique<SdlTarget>(renderer_);
}

WindowSink::~WindowSink() {
    if (shots_) shots_->Finish();  // screenshots still being written are kept and reported
    gpu_.reset();
    // SDL_DestroyRenderer also frees the textures made from it, so the texture has to go first;
    // afterwards this pointer would dangle.
    if (softTexture_) SDL_DestroyTexture(softTexture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

std::string WindowSink::RendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
    return info.name;
}

int WindowSink::width() const {
    // Sizes never drop below 1, even without a renderer or with a failed query, so buffers made
    // from them are never empty.
    int w = 1, h = 1;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return std::max(1, w);
}

int WindowSink::height() const {
    int w = 1, h = 1;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return std::max(1, h);
}

void WindowSink::DrawFrame(const DrawList& sorted, const RenderView& view) {
    if (!renderer_) return;
    if (shots_) shots_->Poll();
    int w0 = width(), h0 = height();
    // The last sizes start at 0 and width() is at least 1, so the first frame always passes
    // through here.
    if (w0 != lastWidth_ || h0 != lastHeight_) {
        // Some window systems resize without telling the renderer: draw over the whole
        // new drawable area.
        SDL_RenderSetViewport(renderer_, nullptr);
        lastWidth_ = w0;
        lastHeight_ = h0;
    }
    if (gpu_) {
        PaintFrame(*gpu_, sorted, view, meshes_);
    } else {
        int w = width(), h = height();
        // The picture and its texture must share one size, because the upload below uses w for
        // both; a resize therefore drops the texture too, and it is made again just after.
        if (!soft_ || soft_->width() != w || soft_->height() != h) {
            soft_ = std::make_unique<SoftTarget>(w, h);
            if (softTexture_) SDL_DestroyTexture(softTexture_);
            softTexture_ = nullptr;
        }
        if (!softTexture_)
            softTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING, w, h);
        PaintFrame(*soft_, sorted, view, meshes_);
        if (softTexture_) {
            // The pitch is the length of a row in bytes: four per RGBA pixel, so 800 pixels give
            // 3200.
            SDL_UpdateTexture(softTexture_, nullptr, soft_->frame().data(), w * 4);
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_RenderCopy(renderer_, softTexture_, nullptr, nullptr);
        }
    }
    if (screenshotPending_) {
        // Cleared before saving, so a failed screenshot is reported once and not tried again on
        // every frame.
        screenshotPending_ = false;
        SaveScreenshot();
    }
    // Presenting comes last because SDL leaves the back buffer undefined afterwards, and
    // SaveScreenshot may read it.
    SDL_RenderPresent(renderer_);
}

void WindowSink::SaveScreenshot() {
    std::filesystem::path folder = PicturesFolder();
    if (folder.empty()) {
        Log::Warning("Screenshot not saved: no pictures folder (HOME is not set)");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Warning("Screenshot not saved: cannot create the folder " + folder.string() + " (" +
                     ec.message() + ")");
        return;
    }
    int w = width(), h = height();
    if (!shots_) shots_ = std::make_unique<ShotWriter>();
    // Four bytes per pixel: 1280 by 720 needs 3,686,400. The size_t cast makes the whole product
    // size_t arithmetic.
    std::vector<uint8_t> bytes = shots_->TakeBuffer(size_t(w) * h * 4);
    if (soft_) {
        std::copy(soft_->frame().data(), soft_->frame().data() + bytes.size(), bytes.begin());
    } else {
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, bytes.data(), w * 4) !=
            0) {
            Log::Warning(std::string("Screenshot not saved: cannot read the screen (") +
                         SDL_GetError() + ")");
            return;
        }
        // Alpha sits at bytes 3, 7, 11 and so on; forcing it to 255 keeps the saved picture opaque
        // whatever blending left there.
        for (size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
    }
    // Written on the writer's thread; the notice follows once the file is there. The name is
    // claimed at once (an empty file), so a second F12 before the write ends picks another.
    std::filesystem::path file = NewScreenshotPath(folder);
    if (std::FILE* claim = std::fopen(file.string().c_str(), "wb")) std::fclose(claim);
    shots_->Submit(file.string(), w, h, std::move(bytes),
                   [folder](const std::string& file, bool ok, const std::string& error) {
                       if (!ok) {
                           std::error_code ec;
                           // Only an empty file, such as the claim made above, is removed; one
                           // that already holds bytes stays. The test on ec rules out a size query
                           // that failed.
                           if (std::filesystem::file_size(file, ec) == 0 && !ec)
                               std::filesystem::remove(file, ec);
                           Log::Warning("Screenshot not saved: cannot write in the folder " +
                                        folder.string() + " (" + error + ")");
                           return;
                       }
                       Log::Info("Screenshot saved: " + file);
                       PlatformEvents::Get().screenshotSaved.Invoke(file);
                   });
}

}  // namespace engine
