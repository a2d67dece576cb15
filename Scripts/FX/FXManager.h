#pragma once
// FXManager: spawns frame-by-frame effects from the templates under "FX/" (no pooling:
// each spawn instantiates a fresh copy). A scene-object singleton; scenes where taps should
// show feedback carry one.

#include <string>

#include "Engine/Core/Math.h"
#include "Scripts/Utils/MonoSingleton.h"

namespace engine {
class Transform;
}
class EffectControl;
class ImageEffectControl;

class FXManager : public MonoSingleton<FXManager> {
public:
    /// Spawns the world effect "FX/" + name at `position` (z 0, not turned), sets its
    /// looping and, given an owner, makes the owner its parent. Null when the template is
    /// missing (one warning line) or has no EffectControl.
    EffectControl* PlayEffect(const std::string& name, engine::Vector2 position, bool isLoop,
                              engine::Transform* owner);
    /// Spawns the UI effect "FX/" + name: a UI element goes under `owner` at the anchored
    /// `position`, anything else to the world position. Missing template: the error
    /// "Prefab not found for: " + name, and null.
    ImageEffectControl* PlayImageEffect(const std::string& name, engine::Vector2 position,
                                        bool isLoop, engine::Transform* owner);
};
