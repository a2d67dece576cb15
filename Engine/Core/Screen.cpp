/*
 * Keeps the screen's size, scale, insets and full-screen flag in a service of the current runtime,
 * so they vanish with it. Setters create that service on first use; getters only look for it and
 * fall back to defaults, so they also work without a runtime.
 */
#include "Engine/Core/Screen.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

namespace engine {
namespace {
// The size lives with the runtime, so each runtime (the program's, or a test's) starts
// from the default.
class ScreenState final : public Service {
public:
    // Last: it has no frame work, and made mid-phase it must not shift the others.
    int Order() const override { return std::numeric_limits<int>::max(); }
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float pixelsPerPoint = 1;
    bool fullScreen = false;
    SafeInsets insets;
};

const ScreenState* Current() {
    return Runtime::Exists() ? Runtime::Get().FindService<ScreenState>() : nullptr;
}
}  // namespace

int Screen::width() {
    const ScreenState* s = Current();
    return s ? s->width : kDefaultWidth;
}

int Screen::height() {
    const ScreenState* s = Current();
    return s ? s->height : kDefaultHeight;
}

// A refused size is logged and leaves the previous one in place.
bool Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen: refused size " + std::to_string(width) + "x" + std::to_string(height) +
                   " (must be at least 1x1 pixels)");
        return false;
    }
    if (!Runtime::Exists()) {
        Log::Error("Screen: cannot set the size without a running game");
        return false;
    }
    ScreenState& s = Runtime::Get().GetService<ScreenState>();
    s.width = width;
    s.height = height;
    return true;
}

}  // namespace engine

namespace engine {

float Screen::pixelsPerPoint() {
    const ScreenState* s = Current();
    return s ? s->pixelsPerPoint : 1.f;
}

// Zero, negative and NaN scales become 1; without a runtime the call does nothing.
void Screen::SetPixelsPerPoint(float scale) {
    if (Runtime::Exists())
        Runtime::Get().GetService<ScreenState>().pixelsPerPoint = scale > 0 ? scale : 1;
}

bool Screen::fullScreen() {
    const ScreenState* s = Current();
    return s && s->fullScreen;
}

SafeInsets Screen::safeInsets() {
    const ScreenState* s = Current();
    return s ? s->insets : SafeInsets{};
}

void Screen::SetSafeInsets(SafeInsets insets) {
    // NaN fails the comparison too, so it becomes 0 like a negative inset.
    auto clean = [](float v) { return v > 0 ? v : 0.f; };
    if (Runtime::Exists())
        Runtime::Get().GetService<ScreenState>().insets = {
            clean(insets.left), clean(insets.top), clean(insets.right), clean(insets.bottom)};
}

Rect Screen::safeArea() {
    const SafeInsets in = safeInsets();
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    // The origin is the bottom left. A 100x200 screen with insets left 10, top 20, right 5, bottom
    // 30 gives {10, 30, 85, 150}. Insets too large for the screen still leave a 1-pixel side: left
    // 150 on width 100 is held at 99, with width 1.
    const float left = std::min(in.left, w - 1), bottom = std::min(in.bottom, h - 1);
    return {left, bottom, std::max(1.f, w - left - in.right), std::max(1.f, h - bottom - in.top)};
}

void Screen::SetFullScreen(bool full) {
    if (Runtime::Exists()) Runtime::Get().GetService<ScreenState>().fullScreen = full;
}

}  // namespace engine
