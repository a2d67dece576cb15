/*
 * Supplies the time step for a skeleton shown in the UI and registers its settings for reflection
 * on top of those of SkeletonComponent.
 */
#include "Engine/Anim/SkeletonGraphic.h"

#include "Engine/Core/Time.h"
#include "Engine/Data/Reflect.h"

namespace engine {

ENGINE_REFLECT(SkeletonGraphic) {
    type.Base<SkeletonComponent>()
        .Field("color", &SkeletonGraphic::color)
        .Field("raycastTarget", &SkeletonGraphic::raycastTarget)
        .Field("freeze", &SkeletonGraphic::freeze)
        .Field("unscaledTime", &SkeletonGraphic::unscaledTime);
}

float SkeletonGraphic::FrameDelta() const {
    // Tested first, so freeze wins over unscaledTime.
    if (freeze) return 0;
    return unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

}  // namespace engine
