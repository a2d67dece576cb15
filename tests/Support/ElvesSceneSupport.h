#pragma once
// Helpers for scenes with the game's real elves: the elf templates placed under "ELVES",
// a clip table with clips of known levels, and reading which clips sound from the mix.

#include <memory>
#include <string>

#include "Engine/Core/Math.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

class ElvesControl;
class SoundPath;

namespace testing_support {

/// Instantiates the template "Elves/<kind>" under the object at `parentPath` with its feet
/// at `feet`, as if the level had put it there (its defeat-area return point included).
ElvesControl& PlaceElf(const std::string& kind, engine::Vector2 feet,
                       const std::string& parentPath = "ELVES");

/// A one-second clip whose every sample is `level`: what sounds can be read off the mix.
std::shared_ptr<engine::AudioClip> LevelClip(float level, float seconds = 1.f);

/// A clip table on a new object of the active scene, every clip empty.
SoundPath& MakeClipTable();

/// The left sample at the end of the next 1024 mixed frames: the sum of the levels of the
/// clips that sound (the mix is linear below its limiter's knee).
float MixLevel();

}  // namespace testing_support
