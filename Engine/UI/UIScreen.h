#pragma once
// The size of the screen the UI lays itself out for, in pixels.

#include "Engine/Core/Math.h"

namespace engine {

/// Width and height of the screen (window or off-screen frame) in pixels.
Vector2 UIScreenSize();

}  // namespace engine
