#pragma once
// The clothing target: hands its piece of clothing to an elf for possession.

#include "Engine/Core/Ref.h"
#include "Scripts/Model/Interact/Interactable.h"

class ClothesControl;

class ClothesInteract : public Interactable {
public:
    /// The clothing controller on the same object, found when the target wakes.
    engine::Ref<ClothesControl> control;

    void Awake() override;
    /// Marks the clothing possessed.
    void Interact() override;
};
