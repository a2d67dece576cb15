/*
 * Finds the clothing controller on its own object when waking and sets its isPossessed flag on
 * interaction; without one, nothing happens.
 */
#include "Scripts/Model/Interact/ClothesInteract.h"

#include "Engine/Data/Reflect.h"
#include "Scripts/Model/ClothesControl.h"

void ClothesInteract::Awake() {
    control = GetComponent<ClothesControl>();
}

void ClothesInteract::Interact() {
    if (ClothesControl* c = control.Get()) c->isPossessed = true;
}

ENGINE_REFLECT(ClothesInteract) {
    type.Base<Interactable>().State("control", &ClothesInteract::control);
}
