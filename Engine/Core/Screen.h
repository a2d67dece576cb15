#pragma once
// The size of what the game draws into: the window's drawable area or the off-screen frame,
// in pixels. Screen positions everywhere in the engine are pixels with the origin at the
// bottom-left corner and y up. The render backends keep these values current.

namespace engine {

class Screen {
public:
    /// Width of the render target in pixels (1920 until a backend says otherwise).
    static int width();
    /// Height of the render target in pixels (1080 until a backend says otherwise).
    static int height();
    /// Drawable pixels per window point (2 on a high-DPI display, else 1). Input converts
    /// window coordinates with it.
    static float pixelsPerPoint();
    /// True while the window covers the whole display.
    static bool fullScreen();

    /// Backends: the target changed size. Sizes below 1 are taken as 1.
    static void SetSize(int width, int height);
    static void SetPixelsPerPoint(float scale);
    static void SetFullScreen(bool full);
};

}  // namespace engine
