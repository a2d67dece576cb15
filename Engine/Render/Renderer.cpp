/*
 * Gathers what the registered drawables want drawn into one sorted list and hands it to a sink,
 * either the window's or an offscreen target. The per-frame entry point draws the window first,
 * then on chosen frames draws again offscreen and passes a copy of the pixels to the shot writer.
 * Settings and the window sink live in process-wide statics, so they can be set before a runtime
 * exists. Drawables and cameras are kept as ids and resolved at each use, so a destroyed one is
 * skipped instead of leaving a dangling pointer.
 */
#include "Engine/Render/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Backend/OffscreenTarget.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Drawable.h"
#include "Engine/Render/FrameSink.h"
#include "Engine/Render/ShotWriter.h"

namespace engine {
namespace {

RenderSettings& SettingsStore() {
    static RenderSettings settings;
    return settings;
}
// Shots and frame size are set up for one runtime (the program's, or a test's).
void ResetSettings() {
    SettingsStore() = RenderSettings{};
}
ENGINE_PROCESS_STATE(ResetSettings);

// Null means headless: Configure and DrawShot then set the screen size themselves, and OnRender
// draws no window.
std::shared_ptr<FrameSink>& InstalledWindowSink() {
    static std::shared_ptr<FrameSink> sink;
    return sink;
}

// An id already listed keeps its first place, which matters because Collect numbers the drawing
// groups in list order.
void AddUnique(std::vector<ObjectId>& list, ObjectId id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() {
    FinishShots();
}

Renderer& Renderer::Get() {
    return Runtime::Get().GetService<Renderer>();
}

void Renderer::Configure(const RenderSettings& settings) {
    RenderSettings s = settings;
    // Sizes and the shot interval are raised to at least 1; OnRender takes a remainder by
    // shotEvery, which must not be 0.
    s.width = std::max(1, s.width);
    s.height = std::max(1, s.height);
    s.shotEvery = std::max(1, s.shotEvery);
    SettingsStore() = s;
    if (Runtime::Exists() && !InstalledWindowSink()) Screen::SetSize(s.width, s.height);
}

const RenderSettings& Renderer::Settings() {
    return SettingsStore();
}

void Renderer::SetWindowSink(std::shared_ptr<FrameSink> sink) {
    InstalledWindowSink() = std::move(sink);
}

// ---------------------------------------------------------------- registration

void Renderer::Register(Component& drawable) {
    if (!dynamic_cast<Drawable*>(&drawable)) {
        Log::Error("Renderer: '" + drawable.gameObject().Path() + "' (" + drawable.TypeName() +
                   ") cannot draw");
        return;
    }
    AddUnique(drawables_, drawable.GetId());
}

void Renderer::Unregister(Component& drawable) {
    std::erase(drawables_, drawable.GetId());
}

void Renderer::RegisterCamera(Camera& camera) {
    AddUnique(cameras_, camera.GetId());
}

void Renderer::UnregisterCamera(Camera& camera) {
    std::erase(cameras_, camera.GetId());
}

// Picks among the enabled cameras. One tagged or named as the main camera beats one that is not,
// whatever their depths: tagged at depth 0 wins over untagged at depth -5. Between equals the
// lower depth wins, and at the same depth the one registered first, since the comparison is
// strict. Null when no camera is enabled.
Camera* Renderer::MainCamera() const {
    Camera* best = nullptr;
    bool bestTagged = false;
    for (ObjectId id : cameras_) {
        auto* c = static_cast<Camera*>(Object::Resolve(id));
        if (!c || !c->isActiveAndEnabled()) continue;
        GameObject& g = c->gameObject();
        bool tagged = g.CompareTag("MainCamera") || g.name == "Main Camera";
        if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->depth < best->depth)) {
            best = c;
            bestTagged = tagged;
        }
    }
    return best;
}

// ---------------------------------------------------------------- collecting

RenderView Renderer::ViewFor(int width, int height) const {
    // Without a camera a frame is still drawn, with RenderView's default window around the world
    // origin.
    if (Camera* cam = MainCamera()) return cam->MakeView(width, height);
    RenderView v;
    v.width = width;
    v.height = height;
    v.time = Time::time();
    return v;
}

void Renderer::Collect(const RenderView& view, DrawList& out) {
    out.Clear();
    // Drop the ids of destroyed drawables as we go; inactive ones stay registered.
    std::erase_if(drawables_, [](ObjectId id) { return Object::Resolve(id) == nullptr; });
    // A drawable may register another while drawing: walk a copy (kept, so that a steady
    // frame allocates nothing).
    collecting_.assign(drawables_.begin(), drawables_.end());
    int64_t group = 0;
    for (ObjectId id : collecting_) {
        auto* c = static_cast<Component*>(Object::Resolve(id));
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* d = dynamic_cast<Drawable*>(c);
        if (!d) continue;
        out.BeginGroup(++group);  // registration order keeps canvases of equal order apart
        // Caught per drawable, so that one that throws does not keep the others out of the frame.
        // Items it added before throwing are not taken back here.
        try {
            d->CollectDrawItems(out, view);
        } catch (...) {
            Runtime::ReportException(c, "CollectDrawItems", std::current_exception());
        }
    }
    if (debugLines_) AddDebugItems(out, view);
    out.Sort();
}

void Renderer::DrawDebugLine(Vector2 from, Vector2 to, Color color) {
    if (debugLines_) lines_.push_back({from, to, color});
}

void Renderer::AddDebugItems(DrawList& list, const RenderView& view) {
    // Invoked before the lines are walked, so that handlers can still add theirs to this frame.
    onDebugDraw.Invoke();
    // The drawables' groups start at 1, which leaves 0 to the debug lines.
    list.BeginGroup(0);
    for (const Line& l : lines_) {
        Vector2 a = view.WorldToScreen(l.a), b = view.WorldToScreen(l.b);
        Vector2 d = (b - a).Normalized();
        Vector2 n{-d.y, d.x};                       // 2 px wide
        DrawItem& item = list.AddScreen(-1000000);  // over the world, under every canvas
        // For a line from (0, 0) to (10, 0), n is (0, 1) and the corners are (0, -1), (10, -1),
        // (10, 1) and (0, 1).
        item.corners = {a - n, b - n, b + n, a + n};
        item.color = l.color;
    }
    lines_.clear();
}

// ---------------------------------------------------------------- drawing

OffscreenTarget& Renderer::Offscreen(int width, int height) {
    // The target is reused while the size stays the same and replaced when it changes, so a
    // texture reference from DrawOffscreen must not be kept past a later offscreen draw.
    if (!offscreen_ || offscreen_->width() != width || offscreen_->height() != height)
        offscreen_ = std::make_unique<OffscreenTarget>(width, height);
    return *offscreen_;
}

void Renderer::DrawInto(FrameSink& sink) {
    // The view is made from the sink's own size, so window and offscreen frames of different sizes
    // each get matching screen pixels.
    RenderView view = ViewFor(sink.width(), sink.height());
    Collect(view, list_);
    sink.DrawFrame(list_, view);
    ++framesDrawn_;
}

std::shared_ptr<Texture> Renderer::RenderToTexture(int width, int height) {
    OffscreenTarget& target = Offscreen(width, height);
    DrawInto(target);
    return target.Capture();
}

const Texture& Renderer::DrawOffscreen(int width, int height) {
    OffscreenTarget& target = Offscreen(width, height);
    DrawInto(target);
    return target.frame();
}

const Texture& Renderer::DrawShot() {
    const RenderSettings& s = Settings();
    // Screen conversions must match the picture: headless frames have the configured
    // size, a window's frames the window's size (so they show what the window shows).
    int w = s.width, h = s.height;
    if (InstalledWindowSink()) {
        w = Screen::width();
        h = Screen::height();
    } else {
        // Set before drawing, so that code asking for the screen size meanwhile gets the
        // picture's.
        Screen::SetSize(w, h);
    }
    return DrawOffscreen(w, h);
}

bool Renderer::WriteShot(const std::string& file, std::string& error) {
    return SaveTexturePng(DrawShot(), file, error);
}

void Renderer::FinishShots() {
    // The writer is made with the first shot, so there may be none to finish.
    if (shots_) shots_->Finish();
}

void Renderer::OnRender() {
    const RenderSettings& s = Settings();
    // Comes before the early returns, so that frames without a shot poll the writer too.
    if (shots_) shots_->Poll();
    const auto& window = InstalledWindowSink();
    if (window) DrawInto(*window);
    if (s.shotsDir.empty()) {
        // Collect clears the lines when it draws; a headless frame without a shot never gets
        // there, and they would pile up from frame to frame.
        lines_.clear();
        return;  // nobody looks at this frame
    }
    int64_t frame = Time::frameCount();
    // Counts from frame 1: with shotEvery 3, frames 1, 4 and 7 are written.
    if ((frame - 1) % s.shotEvery != 0) {
        lines_.clear();
        return;
    }
    char name[32];
    // Padded to six digits so that file names sort in frame order: frame 42 becomes
    // frame_000042.png.
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
    std::string file = (std::filesystem::path(s.shotsDir) / name).string();
    // Drawn here, written on the writer's thread: the loop goes on while zlib works.
    const Texture& picture = DrawShot();
    if (!shots_) shots_ = std::make_unique<ShotWriter>();
    const int w = picture.width(), h = picture.height();
    // The writer gets its own copy, four bytes a pixel, because the next shot may draw into the
    // same offscreen target while this one is still being written.
    std::vector<uint8_t> bytes = shots_->TakeBuffer(size_t(w) * size_t(h) * 4);
    std::copy(picture.data(), picture.data() + bytes.size(), bytes.begin());
    shots_->Submit(file, w, h, std::move(bytes),
                   [](const std::string& written, bool ok, const std::string& error) {
                       // Once, not every frame.
                       if (!ok)
                           Log::Once("frame write", LogLevel::Error,
                                     "Cannot write frame " + written + ": " + error);
                   });
}

}  // namespace engine
