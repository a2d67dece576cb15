#pragma once
// The animation step of the frame: after Update and the routines, every active skeleton
// component advances by its frame time, fires its callbacks and re-poses.

#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Service.h"

namespace engine {

class SkeletonComponent;

class AnimationService final : public Service {
public:
    /// After tweens (order 0) in the same phase.
    int Order() const override { return 100; }
    void OnAfterUpdate() override;

    /// Components add themselves when enabled and leave when disabled.
    void Add(SkeletonComponent& component);
    void Remove(SkeletonComponent& component);

private:
    std::vector<Ref<SkeletonComponent>> components_;  // in the order they were enabled
    std::vector<Ref<SkeletonComponent>> stepping_;    // this frame's copy of components_
};

}  // namespace engine
