#pragma once
// SkeletonAnimation: a skeleton shown in the world, posed by its AnimationState on game time.

#include "Engine/Anim/SkeletonComponent.h"

namespace engine {

class SkeletonAnimation : public SkeletonComponent {
public:
    /// Draw order among the world's sprites (higher draws later).
    int sortingOrder = 0;
};

}  // namespace engine
