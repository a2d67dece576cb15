#pragma once
// The tips pictures of the levels (Sprites/Tips/tips_C_L), drawn from the scene files and
// the tips table of the repository at `repoRoot`.

#include <string>

#include "Sprite.h"

namespace artgen {

void addTipsPictures(JobList& jobs, const std::string& repoRoot);

}  // namespace artgen
