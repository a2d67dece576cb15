/*
 * Runs the bound event before the virtual Interact, so a subclass replaces only its own action
 * while the order stays fixed here.
 */
#include "Scripts/Model/Interact/Interactable.h"

#include "Engine/Data/Reflect.h"

void Interactable::BaseInteract() {
    interactEvent.Invoke();
    Interact();
}

ENGINE_REFLECT(Interactable) {
    type.Field("promptMessage", &Interactable::promptMessage)
        .Field("interactEvent", &Interactable::interactEvent)
        .Field("KeyInteract", &Interactable::KeyInteract)
        .Method("BaseInteract", &Interactable::BaseInteract)
        .Method("Interact", &Interactable::Interact);
}
