/*
 * Each frame, a press of one of two keys adds step to the slider beside it or subtracts it,
 * through SetValue so that the clamp and the event apply.
 */
#include "Engine/UI/SliderKeys.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/KeyShortcut.h"
#include "Engine/UI/Slider.h"

namespace engine {

void SliderKeys::Update() {
    const bool down = !decreaseKey.empty() && Input::GetKeyDown(decreaseKey);
    const bool up = !increaseKey.empty() && Input::GetKeyDown(increaseKey);
    if (down == up) return;  // neither, or both at once
    Slider* slider = gameObject().GetComponent<Slider>();
    if (!slider || !slider->IsInteractable()) return;
    if (!KeyShortcut::ReachableCentre(*slider)) return;
    // With range 0..100, value 95 and step 10, this asks for 105 and the slider settles at 100.
    slider->SetValue(slider->value() + (up ? step : -step));
}

ENGINE_REFLECT(SliderKeys) {
    type.Base<Component>()
        .Field("decreaseKey", &SliderKeys::decreaseKey)
        .Field("increaseKey", &SliderKeys::increaseKey)
        .Field("step", &SliderKeys::step);
}

}  // namespace engine
