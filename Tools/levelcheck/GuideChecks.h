#pragma once
// The checks of a level's tutorial, on the loaded scene. Each fault is one report line
// naming the scene, the guide's object and the field:
// - every step's `trigger` names an event gameplay sends ("LevelStart", "Possess",
//   "SunGain", "Cheng"), and one the level can send: "LevelStart" only in a level whose
//   row of the level table starts its guide, "Cheng" only with the sun-carrying elf;
//   otherwise the step silently never opens;
// - every step has a dialogue script, and each script can be played to its end (its rows,
//   the ids they lead to, the guide operations they name);
// - every button entry names an object, with a `mother` value whose child exists;
// - the guide has its dialogue box template.

#include <string>

#include "Scripts/Data/LevelDefine.h"
#include "Tools/levelcheck/Report.h"

namespace levelcheck {

/// Checks every guide of the scene loaded now; `row` is the level's row of the level table,
/// or null when it has none.
void CheckGuides(const std::string& scene, const Data::LevelDefine* row, Report& report);

}  // namespace levelcheck
