#pragma once
// CameraControl: moves the level's camera. Unfocused it rests at its home position with the
// default zoom; focused it follows the controlled elf with a closer zoom. Position and zoom
// glide: each frame covers a share of the remaining way proportional to the frame time.
// Every change of the zoom goal plays a cue: "IconBig" when the view widens, "IconSmall"
// when it narrows. The scene puts this component on the main camera's object.
//
// With a play area (the part of the screen the HUD leaves clear) the glide runs on the
// view: a world box centred on the home or the elf, as high as twice the zoom and
// `viewAspect` times as wide. Each frame the camera is placed so that this box shows whole
// and as large as it fits inside the play area (the whole screen without one, or while the
// HUD is hidden), centred in it, whatever the screen's shape; with no play area and no
// `viewAspect` the view is the camera itself. The limits (the backdrop), when the level sets
// them, then keep the view's box inside them.

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Utils/MonoSingleton.h"

class ElvesControl;

namespace UI {
class PlayArea;
}

namespace Manager {
class SceneManager;
}

class CameraControl : public MonoSingleton<CameraControl> {
public:
    /// Home position, taken from the object's (x, y) when it wakes.
    engine::Vector2 _initialPos;
    /// Following the target with the focused zoom.
    bool isFocused = false;
    /// The elf to follow.
    engine::Ref<ElvesControl> target;
    /// Position smoothing rate, per second.
    float lerpSpeed = 5;
    /// Zoom smoothing rate, per second.
    float sizeLerpSpeed = 2;
    /// Orthographic size (half the view height) when focused.
    float focusedSize = 5;
    /// Orthographic size when unfocused.
    float defaultSize = 10;
    /// Added to the target's position when focused: a level frames the lines and suns above
    /// the elf rather than the ground under its feet.
    engine::Vector2 focusOffset;
    /// Share of the target's height the focused camera follows (1 follows it fully, 0 keeps
    /// the home height, so the whole height of a level stays framed).
    float verticalFollow = 1;
    /// The world box the view may show (the level's backdrop); the view is kept inside it.
    /// Unused while limitMax is not above limitMin on both axes.
    engine::Vector2 limitMin;
    engine::Vector2 limitMax;
    /// The HUD's clear area the view is framed into; none: the whole screen.
    engine::Ref<UI::PlayArea> playArea;
    /// Width / height of the view's box; 0: only its height counts.
    float viewAspect = 0;

    /// Focus on the target (only when there is one), or unfocus.
    void SetFocused(bool focus);
    /// Toggles the focus; without a target it always unfocuses.
    void SetFocused();
    /// Takes the controlled elf as the target; the focus stays as it is.
    void ChangeElves();
    /// A scene change was asked for: a focused camera drops its target and unfocuses.
    void OnChangeScene();

    /// The zoom goal.
    float TargetSize() const { return targetSize; }
    /// Places the camera for the view as it is now on the current screen (no glide): after
    /// a change of screen size, the new framing at once.
    void ApplyFraming();

    /// Belongs to its level: clears `global` before the singleton base registers it.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void OnStart() override;

private:
    friend struct CameraControlReflection;
    /// Stores a new zoom goal with its cue; the same value again does nothing.
    void SetTargetSize(float value);
    /// `p` moved so that a box of these half extents around it stays inside the limits.
    engine::Vector2 KeepInside(engine::Vector2 p, float halfHeight, float halfWidth) const;

    struct Framing {
        float scale = 1;        // orthographic size per unit of view size
        engine::Vector2 shift;  // camera position minus view centre, world units
        bool framed = false;    // the view's box is fitted (into the play area or the screen)
    };
    Framing FramingFor(float viewSize) const;
    /// The view behind the camera as it stands (the camera may have been moved).
    void ReadView();

    float targetSize = 10;
    engine::Vector2 _targetPos;
    engine::Vector2 viewPos_;
    float viewSize_ = 0;
    Framing applied_;
    engine::Action::Token elvesToken_ = 0;
    engine::Ref<Manager::SceneManager> sceneManager_;
    engine::Action::Token sceneToken_ = 0;
};
