#pragma once
// Press plates: targets triggered by a three-dimensional collision instead of a button.

#include "Scripts/Model/Interact/Interactable.h"

class PressInteract : public Interactable {
public:
    void Awake() override;
    void OnCollisionEnter(engine::Collision3D& collision) override;
    void OnCollisionExit(engine::Collision3D& collision) override;

protected:
    virtual void PressEnter(engine::Collision3D& /*collision*/) {}
    virtual void PressExit(engine::Collision3D& /*collision*/) {}
};

/// A plate that fires when an object tagged "Player" lands on it.
class PlayerPress : public PressInteract {
public:
    /// Writes "Player Press!".
    void Interact() override;

protected:
    void PressEnter(engine::Collision3D& collision) override;
};
