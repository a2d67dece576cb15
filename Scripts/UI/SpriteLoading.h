#pragma once
// Sprites that windows load by path from the level table.

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace UI {

/// The sprite at `path`, or null with one log line naming the path when there is none.
std::shared_ptr<engine::Sprite> LoadSpriteOrLog(const std::string& path);

}  // namespace UI
