#pragma once
// Toggle: an on/off switch. A click flips isOn and fires onValueChanged(isOn); its graphic
// (a check mark) shows while on and hides while off.

#include "Engine/Core/Event.h"
#include "Engine/UI/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    /// Shown while on.
    Ref<Graphic> graphic;
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; fires onValueChanged when it changes.
    void SetIsOn(bool value);
    /// Sets the state without firing onValueChanged (loading data, restoring settings).
    void SetIsOnWithoutNotify(bool value);

    void OnEnable() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void ShowGraphic(bool instant);
    bool isOn_ = true;
};

}  // namespace engine
