#pragma once
// Screen: the size of the game's screen in pixels — the window's drawable size, or the
// off-screen frame size in a windowless run. Screen coordinates everywhere in the engine
// (mouse, touches, UI hit tests) have their origin at the bottom-left corner, y up.

#include "Engine/Core/Math.h"

namespace engine {

/// Pixels along each edge of the screen that a notch, rounded corners or system bars may
/// hide.
struct SafeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    /// Width in pixels; 1920 until a backend sets it (or when no runtime exists).
    static int width();
    /// Height in pixels; 1080 until a backend sets it (or when no runtime exists).
    static int height();
    /// Called by the window backend (drawable size) or the off-screen backend (frame size).
    /// Sizes below one pixel are refused with a log line. Warning: the size belongs to the
    /// live runtime; without one the call is refused and logged.
    static bool SetSize(int width, int height);
    /// Drawable pixels per window point (2 on a high-DPI display, else 1). Input converts
    /// window coordinates with it.
    static float pixelsPerPoint();
    static void SetPixelsPerPoint(float scale);
    /// What the platform says may be hidden along each edge; none unless a backend (or the
    /// harness) sets it. Kept across size changes.
    static SafeInsets safeInsets();
    static void SetSafeInsets(SafeInsets insets);
    /// The screen minus its insets, in pixels (origin bottom-left); never smaller than a
    /// pixel.
    static Rect safeArea();
    /// True while the window covers the whole display.
    static bool fullScreen();
    static void SetFullScreen(bool full);
};

}  // namespace engine
