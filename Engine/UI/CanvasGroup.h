#pragma once
// CanvasGroup: fades and gates a whole UI subtree. Nested groups multiply their alpha and
// AND their flags, unless a group ignores its parents.

#include "Engine/Core/Component.h"
#include "Engine/Core/ComponentsAbove.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    /// Multiplies the alpha of every graphic below.
    float alpha = 1.f;
    /// When false, selectables below (buttons, sliders, toggles) do not react.
    bool interactable = true;
    /// When false, nothing below is hit by pointer raycasts.
    bool blocksRaycasts = true;
    /// Start afresh here: groups above do not apply.
    bool ignoreParentGroups = false;

    /// What the groups at and above `object` allow, combined.
    struct State {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Combined(const GameObject& object);
    /// The same, reading the groups from a list kept by the caller (checks made every frame).
    static State Combined(const GameObject& object, ComponentsAbove<CanvasGroup>& groups);
    /// The groups on one object, applied on top of `above` (for tree walks).
    static State Apply(const GameObject& object, State above);
};

}  // namespace engine
