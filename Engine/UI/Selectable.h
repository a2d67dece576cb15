#pragma once
// Selectable: the base of controls the player presses (Button, Toggle, Slider). It knows
// whether it may react (its own interactable flag and the canvas groups above it) and
// tints its target graphic: normal, pressed while a pointer holds it down, disabled while
// it may not react. Tints fade over fadeDuration seconds of real time, so they also work
// while the game is paused.

#include "Engine/Core/Component.h"
#include "Engine/Core/ComponentsAbove.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/PointerEvents.h"

namespace engine {

class CanvasGroup;
class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class State { Normal, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    /// The graphic tinted (this object's own graphic when left empty).
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    /// Read from data for compatibility; touch screens do not hover, so it is not shown.
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;

    bool interactable() const { return interactable_; }
    /// Switches reacting on or off; the tint follows.
    void SetInteractable(bool value);
    /// True when this control reacts now: interactable and every canvas group above allows it.
    bool IsInteractable() const;
    /// True while a pointer holds this control down.
    bool IsPressed() const { return pressed_ && IsInteractable(); }
    State CurrentState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    /// Applies the look of `state` (instantly, or with a fade).
    virtual void DoStateTransition(State state, bool instant);

private:
    bool interactable_ = true;
    bool pressed_ = false;
    State shown_ = State::Normal;
    bool shownValid_ = false;
    // The groups above, asked every frame (LateUpdate follows them).
    mutable ComponentsAbove<CanvasGroup> groupsAbove_;
};

}  // namespace engine
