/*
 * Forwards 3D collision callbacks to the virtual PressEnter and PressExit, empty by default;
 * PlayerPress overrides the first to react to tagged objects.
 */
#include "Scripts/Model/Interact/PressInteract.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Physics/Collision3D.h"

void PressInteract::Awake() {
    // Replaces the default of true; a subclass with its own Awake must call this one to keep that.
    KeyInteract = false;
}

void PressInteract::OnCollisionEnter(engine::Collision3D& collision) {
    PressEnter(collision);
}

void PressInteract::OnCollisionExit(engine::Collision3D& collision) {
    PressExit(collision);
}

void PlayerPress::Interact() {
    engine::Log::Info("Player Press!");
}

void PlayerPress::PressEnter(engine::Collision3D& collision) {
    engine::GameObject* other = collision.gameObject.Get();
    if (!other || !other->CompareTag("Player")) return;
    // Same order as BaseInteract: bound actions first.
    interactEvent.Invoke();
    Interact();
}

ENGINE_REFLECT(PressInteract) {
    type.Base<Interactable>();
}

ENGINE_REFLECT(PlayerPress) {
    type.Base<PressInteract>();
}
