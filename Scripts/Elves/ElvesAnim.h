#pragma once
// ElvesAnim: sits next to the elf's controller and turns each change of its state into an
// animation on track 1 of the elf's skeleton. The multi-step actions of the controller
// ride on animation completions: the elf enters clothing when "Possess" has played out,
// leaves it when "UnPossess" has, and stands up again when "Jump_Land" has.

#include <functional>
#include <string>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class SkeletonAnimation;
}

class ElvesControl;

class ElvesAnim : public engine::Component {
public:
    /// The track every state animation plays on.
    static constexpr int kStateTrack = 1;

    /// The controller on the same object, found when this component wakes.
    engine::Ref<ElvesControl> con;
    /// The elf's skeleton, set in the elf's data.
    engine::Ref<engine::SkeletonAnimation> sAnim;

    /// Finds the controller, follows its state changes and sets it to Idle.
    void Awake() override;
    void OnDestroy() override;

private:
    /// Applies the state-to-animation table to the controller's current state.
    void UpDateState();
    /// Starts `animationName` on `trackIndex` unless it already plays there; `onComplete`
    /// (if any) runs each time the new entry completes.
    void SetAnimationIfDifferent(int trackIndex, const std::string& animationName, bool loop,
                                 std::function<void()> onComplete);
    void ChangeToIdle();
    void PossessEnd();

    engine::Action::Token stateToken_ = 0;
};
