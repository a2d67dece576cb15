/*
 * Loads a sprite by path and logs a warning on a miss; callers still receive the null and must
 * handle it.
 */
#include "Scripts/UI/SpriteLoading.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"
#include "Engine/Render/Sprite.h"

namespace UI {

std::shared_ptr<engine::Sprite> LoadSpriteOrLog(const std::string& path) {
    auto sprite = engine::Resources::Load<engine::Sprite>(path);
    if (!sprite) engine::Log::Warning("Sprite not found for: " + path);
    return sprite;
}

}  // namespace UI
