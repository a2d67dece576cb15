/*
 * Turns a pointer click or a direct Press call into onClick, through the same active and
 * interactable check.
 */
#include "Engine/UI/Button.h"

#include "Engine/Data/Reflect.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

ENGINE_REFLECT(Button) {
    type.Base<Selectable>().Field("onClick", &Button::onClick).Method("Press", &Button::Press);
}

}  // namespace engine
