#pragma once
// The checks of one level scene. Each fault is one report line naming the scene, the
// object and the field:
// - every object tagged "Stick" has a usable path (two control points apart, left to right);
// - every piece starts hanging on a line;
// - every line end leads to another line or to mud: a piece is pushed off each end in the
//   physics world and must hang on a line again or touch mud;
// - every piece asks between 1 and all of its check points lit (`checkPointsThreshold`);
// - every piece can be lit by at least 12 check points (or its own threshold, when higher)
//   somewhere it can reach (its line,
//   the lines its line's ends lead to, lines above within a clothing jump when the jumping
//   elf is in the level, and the sun-carrying elf's own sun when that elf can charge);
// - a line no piece starts on is reached by a line's end or lies within the jump's reach;
// - the sun-carrying elf finds sunlight where it can stand;
// - an elf can stand under every piece to enter it (a ledge above the ground needs the
//   jumping elf's double jump);
// - nothing needed (pieces, suns, elves, mud) lies under the HUD at the level's start;
// - the level's title shows the name its row of the level table gives it;
// - the level has the parts every level needs and its bound calls name real operations
//   (PartChecks.h); its tutorial's steps can open and be played (GuideChecks.h).

#include <string>

#include "Scripts/Data/LevelDefine.h"
#include "Tools/levelcheck/Report.h"

namespace levelcheck {

/// `row` is the level's row of the level table, or null when it has none.
void CheckScene(const std::string& scene, const Data::LevelDefine* row, Report& report);

}  // namespace levelcheck
