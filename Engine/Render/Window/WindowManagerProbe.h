#pragma once
// Whether a window manager runs on the window's display. Full screen on X11 is a request
// to the window manager; without one nothing resizes the window, so the window loop then
// covers the screen itself.

struct SDL_Window;

namespace engine {

/// False only when the display is X11 and no window manager announces itself there.
bool HasWindowManager(SDL_Window* window);

}  // namespace engine
