#pragma once
// Marker on an elf's object: lets other code find the elf's controller from a contact.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

class ElvesControl;

class ElvesInteract : public engine::Component {
public:
    void Awake() override;
    ElvesControl* Control() const;

private:
    engine::Ref<ElvesControl> control;
};
