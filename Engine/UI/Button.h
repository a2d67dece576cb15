#pragma once
// Button: runs onClick when the player presses and releases the pointer on it (and it is
// interactable). onClick holds the designer's bound calls from the data and listeners
// added at run time (AddListener).

#include "Engine/Core/Event.h"
#include "Engine/UI/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    /// Clicks the button as the pointer would: nothing happens unless it is active and
    /// interactable.
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
