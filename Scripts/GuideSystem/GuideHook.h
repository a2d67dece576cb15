#pragma once
// How gameplay code advances the tutorial: the level's guide (`GuideManager::S`) may be
// absent, so callers ask first, then start the step their event opens.

namespace GuideHook {

/// True when the loaded level has a guide.
bool Exists();
/// True while a step of the guide dims the screen: the player is reading and answering it,
/// so the play that could end the level waits (drying does not go on under the box).
bool HoldsPlay();
/// Starts the guide's step that `trigger` opens ("LevelStart", "Possess", "SunGain",
/// "Cheng"); false (and nothing happens) when there is no guide.
bool GuideTheStepOf(const char* trigger);

}  // namespace GuideHook
