#include "Engine/Anim/SkeletonAnimation.h"

#include "Engine/Data/Reflect.h"

namespace engine {

ENGINE_REFLECT(SkeletonAnimation) {
    type.Base<SkeletonComponent>().Field("sortingOrder", &SkeletonAnimation::sortingOrder);
}

}  // namespace engine
