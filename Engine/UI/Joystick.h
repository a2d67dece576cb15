#pragma once
// Joystick: an on-screen stick. Pressing inside its background and dragging moves the
// handle up to the background's edge (times handleRange) and gives a deflection in
// [-1, 1] on each axis; letting go snaps it back to 0. While nobody touches it, the
// keyboard's "Horizontal" and "Vertical" axes (arrow keys, A/D, W/S) drive it, so the
// same stick works on a desktop. The script harness can hold it at a value.

#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Service.h"
#include "Engine/UI/PointerEvents.h"

namespace engine {

class RectTransform;

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler {
public:
    enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

    /// How far the handle travels, in background radii.
    float handleRange = 1.f;
    /// Deflections smaller than this (of the full range) read 0.
    float deadZone = 0.f;
    AxisOptions axisOptions = AxisOptions::Both;
    /// Report only -1, 0 or 1 on that axis.
    bool snapX = false;
    bool snapY = false;
    /// The area the stick moves in (this object's rectangle when empty).
    Ref<RectTransform> background;
    /// The knob (a child named "Handle" when empty).
    Ref<RectTransform> handle;

    /// Horizontal deflection in [-1, 1]; negative is left.
    float Horizontal() const;
    /// Vertical deflection in [-1, 1]; negative is down.
    float Vertical() const;
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    /// Sets the deflection as a drag would (each axis held to [-1, 1]).
    void SetInput(Vector2 value);
    /// Holds the horizontal deflection at `value` until released with nullopt (the
    /// harness's `joystick V`); pointer and keys are ignored meanwhile.
    void Hold(std::optional<float> value);
    bool IsHeld() const { return held_.has_value(); }
    /// True while a pointer drags the stick.
    bool IsDragged() const { return dragging_; }
    /// Draws the knob at rest whatever the deflection, while the game does not take the
    /// stick's input (a finger held on it sees the stick does nothing); the deflection is
    /// kept, and shows again once this is cleared.
    void ShowAtRest(bool atRest);
    bool ShownAtRest() const { return atRest_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    float Shape(float v, bool snap) const;
    void PlaceHandle();
    Vector2 input_;
    std::optional<float> held_;
    bool dragging_ = false;
    bool atRest_ = false;
    bool fromKeys_ = false;  // the current deflection came from the keyboard
    int pointerId_ = 0;
};

/// The harness's hold on every on-screen stick (see HarnessJoystick), kept by the runtime
/// so that sticks of a reloaded level are held too.
class JoystickHold : public Service {
public:
    std::optional<float> value;
};

}  // namespace engine
