/*
 * Replaces the picture on a tips panel with the one named in the current level's row, once, as the
 * component awakes.
 */
#include "Scripts/UI/System/UIGameTips.h"

#include "Engine/Data/Reflect.h"
#include "Engine/Data/Resources.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Scripts/Manager/LevelManager.h"

namespace UI {

void UIGameTips::Awake() {
    const std::string& path = Manager::LevelManager::Instance().GetCurLevelData().Tips;
    // A row without a path leaves the panel as the template drew it.
    if (path.empty()) return;
    auto sprite = engine::Resources::Load<engine::Sprite>(path);
    if (!sprite) return;  // the template's picture stays
    if (engine::Image* image = Tips.Get()) image->sprite = std::move(sprite);
}

ENGINE_REFLECT(UIGameTips) {
    type.Base<engine::Component>().Field("Tips", &UIGameTips::Tips);
}

}  // namespace UI
