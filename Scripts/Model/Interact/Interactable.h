#pragma once
// Interaction targets: things an elf touches and acts on. The elf picks the closest one it
// touches and triggers it with BaseInteract (bound actions first, then Interact()).

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

class Interactable : public engine::Component {
public:
    /// Prompt text from the level data; not shown by the game.
    std::string promptMessage;
    /// Extra actions bound in the level data; run before Interact().
    engine::Event<> interactEvent;
    /// Triggered by the player's button rather than by contact (press plates clear it).
    bool KeyInteract = true;

    /// Triggers the target: the bound actions, then Interact().
    void BaseInteract();
    /// The kind's own action.
    virtual void Interact() {}
    /// Called every frame on the closest target of the controlled elf: a hook for a prompt.
    virtual void CanInteractSign() {}
};
