#pragma once
// Renderer: the engine service that draws the frame. In the frame's render step it asks every
// registered drawable for draw items, sorts them (world by sorting layer, order in layer and
// depth; then screen-space canvases by sort order and hierarchy order) and hands them to the
// window, or to the off-screen target when a PNG frame is due. Headless runs that write no
// pictures skip drawing altogether.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Service.h"
#include "Engine/Render/DrawItem.h"
#include "Engine/Render/RenderView.h"

namespace engine {

class Camera;
class Component;
class FrameSink;
class OffscreenTarget;
class ShotWriter;

/// How the program wants frames drawn (from the command line).
struct RenderSettings {
    /// Size of off-screen frames in pixels.
    int width = 1920;
    int height = 1080;
    /// When set, a PNG frame is written here every `shotEvery` frames.
    std::string shotsDir;
    int shotEvery = 1;
};

class Renderer : public Service {
public:
    Renderer();
    ~Renderer() override;

    /// The live runtime's renderer (created on first use).
    static Renderer& Get();
    /// Program start: off-screen size and PNG frames. Sets Screen's size too when a runtime
    /// exists and no window is open (the program sets it for its runtime at start).
    static void Configure(const RenderSettings& settings);
    static const RenderSettings& Settings();
    /// The window loop puts its target here while it runs (null when it stops). While a
    /// window target is set, every frame is drawn into it.
    static void SetWindowSink(std::shared_ptr<FrameSink> sink);

    /// Draws after every other service's render step.
    int Order() const override { return 1000; }
    void OnRender() override;

    // --- drawables and cameras ---
    /// Adds a component that implements Drawable; it is asked for items every drawn frame
    /// while it is active and enabled. Registering twice is harmless.
    void Register(Component& drawable);
    void Unregister(Component& drawable);
    void RegisterCamera(Camera& camera);
    void UnregisterCamera(Camera& camera);
    /// See Camera::main().
    Camera* MainCamera() const;

    // --- drawing on demand ---
    /// The view of the main camera (or a default view) on a width x height target.
    RenderView ViewFor(int width, int height) const;
    /// Fills `out` with every drawable's items for `view`, sorted into drawing order.
    void Collect(const RenderView& view, DrawList& out);
    /// Draws the current state off-screen into a new texture of width x height pixels.
    std::shared_ptr<Texture> RenderToTexture(int width, int height);
    /// Draws the current state into the renderer's own off-screen target (kept from frame
    /// to frame) and returns its picture, valid until the next draw: what a window frame
    /// costs, without a copy or a file.
    const Texture& DrawOffscreen(int width, int height);
    /// Draws the current state off-screen at the configured size and writes it as PNG.
    /// False with `error` (one line) when the file cannot be written.
    bool WriteShot(const std::string& file, std::string& error);
    /// Waits for the PNG frames of --shots still being written and reports any that failed
    /// (done on its own when the renderer goes).
    void FinishShots();

    // --- debug lines ---
    /// Shows or hides debug lines (off by default; F3 in the window toggles them).
    void SetDebugLinesVisible(bool visible) { debugLines_ = visible; }
    bool DebugLinesVisible() const { return debugLines_; }
    /// Raised in drawn frames while debug lines are visible: subscribers (physics shapes...)
    /// call DrawDebugLine.
    CallbackList<> onDebugDraw;
    /// A world-space line shown in the next drawn frame only; ignored while hidden.
    void DrawDebugLine(Vector2 from, Vector2 to, Color color = {0, 1, 0, 1});

    /// Frames actually drawn since the renderer started (tests check headless runs skip).
    int64_t FramesDrawn() const { return framesDrawn_; }

private:
    void DrawInto(FrameSink& sink);
    /// Draws a screenshot's picture: the configured size headless, the window's size in a
    /// window.
    const Texture& DrawShot();
    OffscreenTarget& Offscreen(int width, int height);
    void AddDebugItems(DrawList& list, const RenderView& view);

    std::vector<ObjectId> drawables_;
    std::vector<ObjectId> collecting_;  // the drawables of the frame being collected
    std::vector<ObjectId> cameras_;
    std::unique_ptr<OffscreenTarget> offscreen_;
    std::unique_ptr<ShotWriter> shots_;  // --shots frames, written on its own thread
    bool debugLines_ = false;
    struct Line {
        Vector2 a, b;
        Color color;
    };
    std::vector<Line> lines_;
    int64_t framesDrawn_ = 0;
    DrawList list_;  // reused each frame
};

}  // namespace engine
