/*
 * Keeps an on/off state and fades its graphic to match; clicks and SetIsOn notify listeners, while
 * loading and enabling do not.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/Data/Reflect.h"
#include "Engine/UI/Graphic.h"

ENGINE_ENUM_NAMES(engine::Toggle::ToggleTransition, "None", "Fade");

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (isOn_ == value) return;
    // The state is stored before listeners run, so they read the new value, and setting that same
    // value again from a listener stops at the check above.
    isOn_ = value;
    ShowGraphic(toggleTransition == ToggleTransition::None);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    // Runs even when the value is unchanged, which brings the graphic back in line with the state.
    ShowGraphic(true);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* g = graphic.Get())
        g->CrossFadeAlpha(isOn_ ? 1.f : 0.f, instant ? 0.f : 0.1f, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic(true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

ENGINE_REFLECT(Toggle) {
    type.Base<Selectable>()
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Field("graphic", &Toggle::graphic)
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace engine
