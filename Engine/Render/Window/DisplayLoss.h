#pragma once
// A window destroyed from outside (another program closing it, the X server going away)
// must end the game like a normal quit, not through the display library's default error
// handler, which exits with code 1 before anything is saved.

struct SDL_Window;

namespace engine {

/// Starts watching the display connection of `window` (X11 only; elsewhere it does
/// nothing). Safe to call more than once.
void WatchDisplayLoss(SDL_Window* window);
/// Call after destroying the window, before the video system closes the connection: the
/// display's answers to the last requests (errors about a window already gone) are taken
/// here, while they are still harmless.
void SettleDisplay();
/// True once the window is gone: the loop ends as if it had been closed.
bool DisplayLost();

}  // namespace engine
