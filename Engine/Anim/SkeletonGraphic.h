#pragma once
// SkeletonGraphic: a skeleton shown in the UI (portraits, dialogue characters). The UI module
// draws it under its rectangle; one skeleton unit is the canvas' reference pixels per unit
// (100 canvas units by default).

#include "Engine/Anim/SkeletonComponent.h"

namespace engine {

class SkeletonGraphic : public SkeletonComponent {
public:
    /// Tint of the whole skeleton.
    Color color = Color::white();
    /// Whether pointer events stop at this graphic.
    bool raycastTarget = true;
    /// Holds the pose: no time passes and no callbacks fire while set.
    bool freeze = false;
    /// Animate on real time, also while the game is paused (time scale 0).
    bool unscaledTime = false;

    float FrameDelta() const override;

protected:
    Color Tint() const override { return color; }
};

}  // namespace engine
