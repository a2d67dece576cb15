#pragma once
// SkeletonAnimation: a skeleton shown in the world, posed by its AnimationState on game time
// and drawn by the renderer as one sprite quad per visible attachment, in slot order.

#include <memory>
#include <string>
#include <unordered_map>

#include "Engine/Anim/SkeletonComponent.h"
#include "Engine/Render/Drawable.h"

namespace engine {

class Sprite;

class SkeletonAnimation : public SkeletonComponent, public Drawable {
public:
    /// Sorting layer by name ("Background", "Default", "Foreground", ...).
    std::string sortingLayerName = "Default";
    /// Draw order within the sorting layer (higher draws later).
    int sortingOrder = 0;

    void CollectDrawItems(DrawList& list, const RenderView& view) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The sprite at `path`, loaded once; null (logged once) when missing.
    const Sprite* SpriteFor(const std::string& path);
    /// Loads every sprite the skeleton's skin may show, so that an attachment appearing for
    /// the first time in the middle of play (a wink) does not load a file then. Missing ones
    /// are left for SpriteFor to report when they are drawn.
    void LoadSkinSprites(const engine::Skeleton& skeleton);
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
    const SkeletonData* spritesLoadedFor_ = nullptr;
    int spritesLoadedSkin_ = -1;
};

}  // namespace engine
