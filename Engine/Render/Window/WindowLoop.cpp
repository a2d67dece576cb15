#include "Engine/Render/Window/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "Engine/Core/AppLifecycle.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/PlatformEvents.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Screen.h"
#include "Engine/Data/Preferences.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Window/DisplayLoss.h"
#include "Engine/Render/Window/WindowManagerProbe.h"
#include "Engine/Render/Window/WindowSink.h"

namespace engine {
namespace {

constexpr double kFrameCap = 1.0 / 60.0;  // never faster than 60 frames a second
#ifndef __EMSCRIPTEN__
// Below this the canvas scale makes labels too small to read (the UI is laid out for
// 1920x1080 and scales with the screen). A page has the size the browser gives it.
constexpr int kMinWidth = 800, kMinHeight = 450;
#endif

// Background notices can arrive from inside SDL (an event watch runs while events are
// pumped, before they are queued), so the app reacts at once, as mobile platforms require.
int WatchLifecycle(void* window, SDL_Event* e);

class Window {
public:
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        const RenderSettings& s = Renderer::Settings();
        int w = s.width, h = s.height;
#ifdef __EMSCRIPTEN__
        // The page is the window: the canvas fills the browser's view, whatever its size.
        w = std::max(1, EM_ASM_INT({ return window.innerWidth; }));
        h = std::max(1, EM_ASM_INT({ return window.innerHeight; }));
#else
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // Fit the requested size into 90 % of the desktop, keeping its shape.
            double k = std::min({1.0, usable.w * 0.9 / w, usable.h * 0.9 / h});
            w = std::max(kMinWidth, static_cast<int>(w * k));
            h = std::max(kMinHeight, static_cast<int>(h * k));
        }
#endif
        window_ =
            SDL_CreateWindow("Elves in the Sun", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                             h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
            return false;
        }
#ifndef __EMSCRIPTEN__
        SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
#endif
        sink_ = std::make_shared<WindowSink>(window_);
        if (!sink_->ok()) return false;
        Log::Info("Window open: " + std::to_string(sink_->width()) + "x" +
                  std::to_string(sink_->height()) + " pixels, renderer " + sink_->RendererName());
        UpdateScreen();
        WatchDisplayLoss(window_);
        SDL_AddEventWatch(WatchLifecycle, this);
        Renderer::SetWindowSink(sink_);
        return true;
    }

    ~Window() {
        Renderer::SetWindowSink(nullptr);
        SDL_DelEventWatch(WatchLifecycle, this);
        sink_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SettleDisplay();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    void UpdateScreen() {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (sink_->width() != Screen::width() || sink_->height() != Screen::height())
            Log::Info("Screen size: " + std::to_string(sink_->width()) + "x" +
                      std::to_string(sink_->height()));
        Screen::SetSize(sink_->width(), sink_->height());
        Screen::SetPixelsPerPoint(float(sink_->width()) / float(std::max(1, ww)));
        Screen::SetFullScreen(FullScreen());
    }

    /// Before every frame: the drawable size as it is now. Without a window manager (and on
    /// some platforms after full screen) no size event arrives, yet the layout must follow.
    void FollowSize() {
        if (sink_->width() != Screen::width() || sink_->height() != Screen::height())
            UpdateScreen();
    }

    /// A background notice (window hidden or minimised, the platform's own) or its end.
    void SetHidden(bool hidden) {
        hidden_ = hidden;
        FollowBackground();
    }

#ifdef __EMSCRIPTEN__
    /// Every pass: the page stands upright under its "turn sideways" cover (index.html shows
    /// it by the same media query). The game waits behind it as it does in the background.
    void FollowCover() {
        covered_ =
            EM_ASM_INT({ return window.matchMedia('(orientation: portrait)').matches; }) != 0;
        FollowBackground();
    }
#endif

    bool FullScreen() const {
        return coveringScreen_ ||
               (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    void ToggleFullScreen() {
        bool full = FullScreen();
        if (!full && !HasWindowManager(window_)) {
            // Nobody would resize the window for a full-screen request: cover the display
            // with a borderless window of its size instead (and give the old place back).
            SDL_Rect display{};
            if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) == 0) {
                SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
                SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
                SDL_SetWindowBordered(window_, SDL_FALSE);
                SDL_SetWindowPosition(window_, display.x, display.y);
                SDL_SetWindowSize(window_, display.w, display.h);
                coveringScreen_ = true;
                UpdateScreen();
                return;
            }
        }
        if (coveringScreen_) {
            coveringScreen_ = false;
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
            UpdateScreen();
            return;
        }
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Warning(std::string("Cannot switch full screen: ") + SDL_GetError());
        UpdateScreen();
    }

    /// Handles one event; false when the window was closed.
    bool Handle(const SDL_Event& e) {
        Runtime::Get().GetService<InputSystem>().HandleEvent(e);
        PlatformEvents::Get().listeners.Invoke(&e);
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateScreen();
                break;
            case SDL_KEYDOWN: {
                if (e.key.repeat) break;
                SDL_Keycode k = e.key.keysym.sym;
                bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER)))
                    ToggleFullScreen();
                else if (k == SDLK_F12)
                    sink_->RequestScreenshot();
                else if (k == SDLK_F3) {
                    Renderer& r = Renderer::Get();
                    r.SetDebugLinesVisible(!r.DebugLinesVisible());
                }
                break;
            }
            default:
                break;
        }
        return true;
    }

private:
    void FollowBackground() {
        const bool background = hidden_ || covered_;
        AppLifecycle& app = AppLifecycle::Get();
        if (background && !app.InBackground()) {
            app.SetInBackground(true);
            PlayerPrefs::Save();
            Log::Info("In the background: game paused, sound muted, settings saved");
        } else if (!background && app.InBackground()) {
            app.SetInBackground(false);
            Log::Info("Back in the foreground: game resumed");
        }
    }

    SDL_Window* window_ = nullptr;
    std::shared_ptr<WindowSink> sink_;
    bool hidden_ = false;          // the window is hidden or minimised
    bool covered_ = false;         // the page is upright under its rotate cover
    bool coveringScreen_ = false;  // full screen by hand (no window manager)
    SDL_Rect windowed_{};          // where the window was before that
};

int WatchLifecycle(void* window, SDL_Event* e) {
    bool background = false, foreground = false;
    if (e->type == SDL_APP_WILLENTERBACKGROUND) background = true;
    if (e->type == SDL_APP_DIDENTERFOREGROUND) foreground = true;
    if (e->type == SDL_WINDOWEVENT) {
        switch (e->window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                background = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                foreground = true;
                break;
            default:
                break;
        }
    }
    if (background || foreground) static_cast<Window*>(window)->SetHidden(background);
    return 0;
}

double Seconds(Uint64 ticks) {
    return double(ticks) / double(SDL_GetPerformanceFrequency());
}

/// One pass of the window's loop: events, then a frame when it is time for one.
class WindowLoop {
public:
    explicit WindowLoop(const FrameHooks& hooks) : hooks_(hooks) {}
    bool Open() {
        if (!window_.Open()) return false;
        last_ = SDL_GetPerformanceCounter();
        return true;
    }

    /// The exit code once the loop must end.
    std::optional<int> Step() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (!window_.Handle(e)) return 0;
#ifdef __EMSCRIPTEN__
        window_.FollowCover();
#endif
        if (DisplayLost()) return 0;  // closed from outside: a normal quit
        if (AppLifecycle::Get().InBackground()) {
            // Game time stands still: no frames until the window comes back.
            wasBackground_ = true;
#ifndef __EMSCRIPTEN__
            SDL_WaitEventTimeout(nullptr, 250);
#endif
            return std::nullopt;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        if (wasBackground_) {
            last_ = now;  // the time spent away is not game time
            wasBackground_ = false;
        }
        double elapsed = Seconds(now - last_);
        if (elapsed < kFrameCap * kFrameCapSlack) {
#ifndef __EMSCRIPTEN__
            // Vsync already paces most displays; this holds faster ones at 60.
            double wait = kFrameCap - elapsed;
            if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000));
#endif
            return std::nullopt;
        }
        last_ = now;
        float dt = hooks_.fixedFrameTime ? *hooks_.fixedFrameTime : static_cast<float>(elapsed);
        window_.FollowSize();
        if (hooks_.beforeFrame)
            if (auto code = hooks_.beforeFrame(dt)) return code;
        // The runtime steps physics in fixed steps from this real time, so game speed does
        // not depend on the display's refresh rate; long stalls are capped by the runtime.
        Runtime& rt = Runtime::Get();
        rt.Frame(dt);
        if (hooks_.afterFrame)
            if (auto code = hooks_.afterFrame(dt)) return code;
        if (rt.QuitRequested()) return rt.ExitCode();
        return std::nullopt;
    }

private:
#ifdef __EMSCRIPTEN__
    // The browser paces frames to the display; a 60 Hz frame may come a little early.
    static constexpr double kFrameCapSlack = 0.8;
#else
    static constexpr double kFrameCapSlack = 1.0;
#endif
    FrameHooks hooks_;
    Window window_;
    Uint64 last_ = 0;
    bool wasBackground_ = false;
};

}  // namespace

int RunWindow(const FrameHooks& hooks) {
    Renderer::Get();  // draws even before any drawable exists
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: it calls back once per display frame and main() never
    // returns, so the loop and everything main() holds stay alive for the page's lifetime.
    static std::unique_ptr<WindowLoop> loop;
    loop = std::make_unique<WindowLoop>(hooks);
    if (!loop->Open()) return 1;
    emscripten_set_main_loop(
        [] {
            if (auto code = loop->Step()) {
                emscripten_cancel_main_loop();
                Log::Info("The game ended with code " + std::to_string(*code));
                PlayerPrefs::Save();
            }
        },
        0, 1);
    return 0;
#else
    WindowLoop loop(hooks);
    if (!loop.Open()) return 1;
    while (true)
        if (auto code = loop.Step()) return *code;
#endif
}

}  // namespace engine
