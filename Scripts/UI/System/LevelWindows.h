#pragma once
// Small helpers the level windows share.

#include <string>

#include "Scripts/Data/LevelDefine.h"

namespace UI {

/// Resumes the game: the pause flag off and game time at scale 1 (through the level's
/// PauseManager when it has one). Every way out of a paused window calls this before
/// anything that waits in game time.
void ResumeGame();

/// "{chapter} - {level}" in plain decimal, from the row's own numbers (0 - 3).
std::string LevelNumberLabel(const Data::LevelDefine& row);

/// Plays one IconNormal click.
void PlayClickSound();

}  // namespace UI
