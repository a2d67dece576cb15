#pragma once
// The checks of what a level scene is built of, on the loaded scene. Each fault is one
// report line naming the scene, the object and the field:
// - the parts every level needs are there, once each: the story that opens the level start
//   window, the pause, the steering input, the camera, the HUD and the rosters of elves,
//   clothes and suns (a second one takes over from the first);
// - every bound call of the scene file (a button's `onClick`, a slider's...) names an
//   operation its target has: a misspelt one does nothing until a player presses the
//   button, and then only logs a line.

#include <string>

#include "Tools/levelcheck/Report.h"

namespace levelcheck {

void CheckParts(const std::string& scene, Report& report);

}  // namespace levelcheck
