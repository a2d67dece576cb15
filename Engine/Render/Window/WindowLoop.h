#pragma once
// The game in a window: opens it, runs frames until the game quits or the window closes,
// and returns the exit code. Requires a live Runtime with the first scene loaded.

namespace engine {

int RunWindow();

}  // namespace engine
