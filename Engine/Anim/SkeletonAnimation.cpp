/*
 * Draws a skeleton as one textured quad per visible attachment. Enabling registers the component
 * with the renderer, which then gets its quads from CollectDrawItems. That call first makes sure
 * the sprites of the current data and skin are loaded, then turns each attachment's matrix into
 * four screen corners. The sprite cache lives as long as the component and is keyed by path, so
 * skins and data that share a sprite load it once.
 */
#include "Engine/Anim/SkeletonAnimation.h"

#include "Engine/Anim/AttachmentQuad.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/Resources.h"
#include "Engine/Render/DrawItem.h"
#include "Engine/Render/RenderView.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/Sprite.h"

namespace engine {

ENGINE_REFLECT(SkeletonAnimation) {
    type.Base<SkeletonComponent>()
        .Field("sortingLayerName", &SkeletonAnimation::sortingLayerName)
        .Field("sortingOrder", &SkeletonAnimation::sortingOrder);
}

void SkeletonAnimation::OnEnable() {
    SkeletonComponent::OnEnable();
    Renderer::Get().Register(*this);
}

void SkeletonAnimation::OnDisable() {
    SkeletonComponent::OnDisable();
    // The renderer service can be absent at this point, hence the lookup that may give null.
    if (auto* renderer = Runtime::Get().FindService<Renderer>()) renderer->Unregister(*this);
}

// A failed load is stored as null too, which keeps the error to one line per path and means that
// path is not tried again.
const Sprite* SkeletonAnimation::SpriteFor(const std::string& path) {
    auto it = sprites_.find(path);
    if (it == sprites_.end()) {
        auto sprite = Resources::Load<Sprite>(path);
        if (!sprite)
            Log::Error(TypeName() + " '" + gameObject().Path() + "': sprite \"" + path +
                       "\" not found");
        it = sprites_.emplace(path, std::move(sprite)).first;
    }
    return it->second.get();
}

// Data and skin are noted before loading, so a missing sprite does not make this run again on the
// next draw.
void SkeletonAnimation::LoadSkinSprites(const engine::Skeleton& skeleton) {
    spritesLoadedFor_ = &skeleton.data();
    spritesLoadedSkin_ = skeleton.skinIndex();
    const auto& skins = skeleton.data().skins;
    // Skin 0 is included because FindAttachment falls back to it for whatever the current skin
    // lacks.
    for (int skin : {0, skeleton.skinIndex()}) {
        if (skin < 0 || static_cast<size_t>(skin) >= skins.size()) continue;
        for (const AttachmentMap& slot : skins[skin].slots)
            for (const auto& [name, attachment] : slot)
                if (!sprites_.count(attachment.sprite))
                    if (auto sprite = Resources::Load<Sprite>(attachment.sprite))
                        sprites_.emplace(attachment.sprite, std::move(sprite));
    }
}

void SkeletonAnimation::CollectDrawItems(DrawList& list, const RenderView& view) {
    if (!Skeleton()) return;
    if (spritesLoadedFor_ != &Skeleton()->data() || spritesLoadedSkin_ != Skeleton()->skinIndex())
        LoadSkinSprites(*Skeleton());
    int layer = SortingLayers::IndexOf(sortingLayerName);
    if (layer < 0)
        layer = SortingLayers::IndexOrDefault(
            sortingLayerName, [&] { return TypeName() + " '" + gameObject().Path() + "'"; });
    // The owner's z serves for the whole skeleton; the z of single bones does not exist in this 2D
    // pose.
    float depth = transform().position().z;
    // Same sort key for every attachment: the renderer keeps submission (slot) order.
    ForEachAttachment([&](const AttachmentDraw& a) {
        const Sprite* sprite = SpriteFor(a.sprite);
        if (!sprite) return;
        auto corners = AttachmentQuad(a.world, sprite->worldSize(), sprite->pivot);
        DrawItem& item = list.AddWorld(layer, sortingOrder, depth);
        item.texture = sprite->texture;
        // Each corner is mapped on its own, so rotation and mirroring carry over to the quad.
        for (int i = 0; i < 4; ++i) item.corners[i] = view.WorldToScreen(corners[i]);
        item.uv = sprite->uv();
        item.color = a.color;
    });
}

}  // namespace engine
