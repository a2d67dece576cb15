#include "Engine/Anim/AnimationService.h"

#include <algorithm>

#include "Engine/Anim/SkeletonComponent.h"
#include "Engine/Core/Runtime.h"

namespace engine {

void AnimationService::Add(SkeletonComponent& component) {
    Ref<SkeletonComponent> ref(&component);
    if (std::find(components_.begin(), components_.end(), ref) == components_.end())
        components_.push_back(ref);
}

void AnimationService::Remove(SkeletonComponent& component) {
    const SkeletonComponent* target = &component;
    std::erase_if(components_,
                  [&](const Ref<SkeletonComponent>& r) { return r.IsNone() || r.Get() == target; });
}

void AnimationService::OnAfterUpdate() {
    // A copy: callbacks may enable, disable or create skeletons. New ones start next frame.
    // Kept from frame to frame, so that a steady frame allocates nothing.
    stepping_.assign(components_.begin(), components_.end());
    for (const Ref<SkeletonComponent>& ref : stepping_) {
        SkeletonComponent* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            c->Advance(c->FrameDelta());
        } catch (...) {
            Runtime::ReportException(c, "animation step", std::current_exception());
        }
    }
    std::erase_if(components_, [](const Ref<SkeletonComponent>& r) { return r.IsNone(); });
}

}  // namespace engine
