#pragma once
// How gameplay code advances the tutorial: the level's guide (`GuideManager::S`) may be
// absent, so callers ask first, then start the step their event opens.

#include <array>
#include <string_view>

namespace GuideHook {

/// The events gameplay sends the guide; a step's `trigger` names one of them.
inline constexpr const char* kLevelStart = "LevelStart";  // the start window's button
inline constexpr const char* kPossess = "Possess";        // an elf first touches a target
inline constexpr const char* kSunGain = "SunGain";        // a piece first gains sun
inline constexpr const char* kCheng = "Cheng";            // the sun elf first stands in sun
inline constexpr std::array<const char*, 4> kEvents{kLevelStart, kPossess, kSunGain, kCheng};
/// True when gameplay ever sends `name`: a step waiting for anything else never opens.
bool IsEvent(std::string_view name);

/// True when the loaded level has a guide.
bool Exists();
/// True while a step of the guide dims the screen: the player is reading and answering it,
/// so the play that could end the level waits (drying does not go on under the box).
bool HoldsPlay();
/// Starts the guide's step that `trigger` (one of `kEvents`) opens; false (and nothing happens)
/// when there is no guide.
bool GuideTheStepOf(const char* trigger);

}  // namespace GuideHook
