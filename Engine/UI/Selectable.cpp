/*
 * Keeps a control's tint in step with whether it is locked, held or idle. Pointer events and
 * SetInteractable change the flags, CurrentState derives the state from them and the canvas
 * groups, and DoStateTransition sends the matching colour to the graphic. shown_ remembers the
 * state last applied by the enable, pointer and per-frame paths, so LateUpdate starts a fade only
 * when the state differs.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"

ENGINE_ENUM_NAMES(engine::Selectable::Transition, "None", "ColorTint");

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    if (!value) pressed_ = false;
    if (isActiveAndEnabled()) DoStateTransition(CurrentState(), false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::Combined(gameObject(), groupsAbove_).interactable;
}

Selectable::State Selectable::CurrentState() const {
    // Disabled outranks Pressed. A group that locks the control leaves pressed_ set, so if it
    // unlocks while the finger is still down the state returns to Pressed.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    return State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    shown_ = CurrentState();
    shownValid_ = true;
    DoStateTransition(shown_, true);
}

void Selectable::OnDisable() {
    // Dropped here so that a press does not survive into the next OnEnable, which reads
    // CurrentState.
    pressed_ = false;
    shownValid_ = false;
    DoStateTransition(State::Normal, true);
}

void Selectable::LateUpdate() {
    // Canvas groups change without telling us: follow them here.
    State s = CurrentState();
    if (shownValid_ && s == shown_) return;
    shown_ = s;
    shownValid_ = true;
    DoStateTransition(s, false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    shown_ = State::Pressed;
    DoStateTransition(State::Pressed, false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, otherwise a control locked during a press would stay
    // pressed after the release.
    pressed_ = false;
    shown_ = CurrentState();
    DoStateTransition(shown_, false);
}

void Selectable::DoStateTransition(State state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = normalColor;
    switch (state) {
        case State::Pressed:
            c = pressedColor;
            break;
        case State::Disabled:
            c = disabledColor;
            break;
        default:
            break;
    }
    // Alpha is multiplied too: with a multiplier of 0.5 the default disabled alpha of 0.502
    // becomes 0.251.
    c = {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier,
         c.a * colorMultiplier};
    g->CrossFadeColor(c, instant ? 0.f : fadeDuration, true, true);
}

ENGINE_REFLECT(Selectable) {
    type.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("colorMultiplier", &Selectable::colorMultiplier)
        .Field("fadeDuration", &Selectable::fadeDuration);
}

}  // namespace engine
