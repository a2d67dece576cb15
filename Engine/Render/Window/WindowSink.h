#pragma once
// The game window as a frame target: draws sorted frames through SDL's renderer (or the
// software rasterizer when SDL only offers its software renderer), presents them, and takes
// F12 screenshots of what is on screen (written on a thread of their own).

#include <memory>
#include <string>

#include "Engine/Render/FrameSink.h"
#include "Engine/Render/MeshBatch.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTarget;
class ShotWriter;
class SoftTarget;

class WindowSink : public FrameSink {
public:
    /// Draws into `window` with a renderer of its own. ok() is false when none could be made.
    explicit WindowSink(SDL_Window* window);
    ~WindowSink() override;

    bool ok() const { return renderer_ != nullptr; }
    /// Name of the SDL renderer in use ("opengl", "software"...).
    std::string RendererName() const;
    int width() const override;
    int height() const override;
    void DrawFrame(const DrawList& sorted, const RenderView& view) override;
    /// The next drawn frame is also saved under the pictures folder.
    void RequestScreenshot() { screenshotPending_ = true; }

private:
    void SaveScreenshot();

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlTarget> gpu_;
    std::unique_ptr<SoftTarget> soft_;
    MeshBatch meshes_;  // kept for its buffers
    SDL_Texture* softTexture_ = nullptr;
    std::unique_ptr<ShotWriter> shots_;  // F12 screenshots, written on its own thread
    bool screenshotPending_ = false;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace engine
