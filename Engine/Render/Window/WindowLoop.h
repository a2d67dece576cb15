#pragma once
// The game in a window: opens it, runs frames until the game quits or the window closes,
// and returns the exit code. Requires a live Runtime with the first scene loaded.

#include "Engine/Core/HarnessBridge.h"

namespace engine {

/// `hooks` run around every frame (either may be empty).
int RunWindow(const FrameHooks& hooks = {});

}  // namespace engine
