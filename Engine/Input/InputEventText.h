#pragma once
// Input events as one line of text, for recorded sessions that a play script replays:
//   key_down NAME | key_up NAME     (SDL key name, or keycode=N when the name has blanks)
//   mouse_down B X Y [touch] | mouse_up B X Y [touch] | mouse_move X Y [touch]
//   finger_down DEVICE FINGER X Y | finger_move ... | finger_up ...
//   focus_lost
// Positions are screen pixels (origin bottom-left), written so they read back exactly.

#include <string>
#include <string_view>

#include "Engine/Input/InputEvent.h"

namespace engine {

std::string FormatInputEvent(const InputEvent& event);
/// False with `error` (one line) when `text` is not an event line.
bool ParseInputEvent(std::string_view text, InputEvent& out, std::string& error);

}  // namespace engine
