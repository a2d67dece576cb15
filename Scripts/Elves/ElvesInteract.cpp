#include "Scripts/Elves/ElvesInteract.h"

#include "Engine/Data/Reflect.h"
#include "Scripts/Elves/ElvesControl.h"

void ElvesInteract::Awake() {
    control = GetComponent<ElvesControl>();
}

ElvesControl* ElvesInteract::Control() const {
    return control.Get();
}

ENGINE_REFLECT(ElvesInteract) {
    // The controller is looked up on waking; nothing to set in data.
    (void)type;
}
