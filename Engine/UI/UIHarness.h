#pragma once
// What the play-script harness does with the UI: `tap PATH` presses and releases the
// pointer at the middle of a UI element, after checking that a player could: the element
// must be the topmost raycast target there (or hold it) and accept input. `joystick V`
// holds every active on-screen stick at a horizontal value.

#include <string>

#include "Engine/Core/Math.h"

namespace engine {

class GameObject;

/// Where a UI element lies on the screen, in pixels with the origin bottom-left.
struct ScreenBox {
    Vector2 min, max;
    Vector2 Centre() const { return (min + max) * 0.5f; }
};
/// The screen box of `target`; false with `error` when it is not a UI element.
bool UIScreenBox(GameObject& target, ScreenBox& box, std::string& error);

/// Taps `target` through the same path as a finger: down in the coming frame, up in the
/// one after. False with a one-line `error` ("covered by <path>", "not interactable",
/// ...) when a player could not tap it.
bool HarnessTap(GameObject& target, std::string& error);
/// Holds the horizontal axis of every active Joystick at `value` (0 lets go), also for
/// sticks that appear later (a reloaded level). False when no stick is active.
bool HarnessJoystick(float value, std::string& error);

}  // namespace engine
