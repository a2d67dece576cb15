/*
 * Both spawners load a template by name, instantiate it, place the copy and then set looping and
 * owner on its control component. The manager keeps no record of the copies, so the returned
 * pointer is the caller's only handle from it, and it is null when the template, the copy or the
 * control is missing.
 */
#include "Scripts/FX/FXManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneFormat.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/FX/EffectControl.h"
#include "Scripts/FX/ImageEffectControl.h"

namespace {
std::shared_ptr<engine::Prefab> EffectTemplate(const std::string& name) {
    return engine::Resources::Load<engine::Prefab>("FX/" + name);
}
}  // namespace

EffectControl* FXManager::PlayEffect(const std::string& name, engine::Vector2 position, bool isLoop,
                                     engine::Transform* owner) {
    auto prefab = EffectTemplate(name);
    if (!prefab) {
        engine::Log::Warning("Prefab not found for: " + name);
        return nullptr;
    }
    engine::GameObject* effect = engine::Instantiate(*prefab);
    if (!effect) return nullptr;
    // Placed before SetOwner, which reparents with the world position kept, so `position` means
    // world space even with an owner.
    effect->transform().SetPosition({position.x, position.y, 0});
    effect->transform().SetRotation(0);
    EffectControl* control = effect->GetComponent<EffectControl>();
    if (!control) return nullptr;
    control->isLoop = isLoop;
    if (owner) control->SetOwner(owner);
    return control;
}

ImageEffectControl* FXManager::PlayImageEffect(const std::string& name, engine::Vector2 position,
                                               bool isLoop, engine::Transform* owner) {
    auto prefab = EffectTemplate(name);
    if (!prefab) {
        engine::Log::Error("Prefab not found for: " + name);
        return nullptr;
    }
    engine::GameObject* effect = engine::Instantiate(*prefab);
    if (!effect) return nullptr;
    if (engine::RectTransform* rect = engine::RectTransform::Of(&effect->transform())) {
        // Parented first and without keeping the world position, because the anchored position set
        // next is measured within the parent.
        if (owner) rect->SetParent(owner, false);
        rect->SetAnchoredPosition(position);
    } else {
        effect->transform().SetPosition({position.x, position.y, 0});
    }
    ImageEffectControl* control = effect->GetComponent<ImageEffectControl>();
    if (!control) return nullptr;
    control->isLoop = isLoop;
    if (owner) control->SetOwner(owner);
    return control;
}

ENGINE_REFLECT(FXManager) {
    type.Base<MonoSingletonBase>();
}
