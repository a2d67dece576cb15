#pragma once
// FrameEffect: what EffectControl (a world effect) and ImageEffectControl (a UI effect)
// share: a short frame-by-frame animation spawned from a template under "FX/". Each frame
// the timer grows by the frame time; once it reaches `frameRate` it restarts at 0 (any
// surplus is dropped) and the next frame shows. A non-looping effect removes its object
// after showing its last frame (at the end of that frame). Until the first change, the
// template's own picture shows. Effects run on game time: they hold still while paused.

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

class FrameEffect : public engine::Component {
public:
    /// Loop the frames forever instead of removing the effect after the last one.
    bool isLoop = false;
    /// The object the effect follows (its parent).
    engine::Ref<engine::Transform> owner;
    /// Seconds per frame (0.1 gives 10 frames a second).
    float frameRate = 0.1f;
    /// The frames, in order (set on the template).
    std::vector<std::shared_ptr<engine::Sprite>> frames;

    /// Stores `newOwner` and makes it the effect's parent, keeping the world position.
    void SetOwner(engine::Transform* newOwner);

    void Start() override;
    void Update() override;

    int CurrentFrame() const { return currentFrame; }

protected:
    /// Looks up what the effect draws with.
    virtual void FindDrawing() = 0;
    /// Shows one frame.
    virtual void Show(const std::shared_ptr<engine::Sprite>& frame) = 0;

private:
    friend struct FrameEffectReflection;
    /// Index of the next frame to show.
    int currentFrame = 0;
    /// Time since the last frame change.
    float timer = 0;
};
