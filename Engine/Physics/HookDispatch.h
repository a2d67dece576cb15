#pragma once
// Calling contact hooks on the components of an object. Engine-internal.
// The component list is copied as ids first: a hook may add, remove or destroy components.

#include <exception>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

namespace engine::detail {

/// Calls `hook(component)` on each active and enabled component of `object`; an exception
/// is written to the log as one line naming the object and `hookName`.
template <class F>
void CallOnComponents(GameObject& object, const char* hookName, F hook) {
    constexpr size_t kInline = 16;
    ObjectId inlineIds[kInline];
    std::vector<ObjectId> manyIds;
    const auto& list = object.Components();
    size_t n = list.size();
    ObjectId* ids = inlineIds;
    if (n > kInline) {
        manyIds.resize(n);
        ids = manyIds.data();
    }
    for (size_t i = 0; i < n; ++i) ids[i] = list[i]->GetId();
    for (size_t i = 0; i < n; ++i) {
        auto* c = static_cast<Component*>(Object::Resolve(ids[i]));
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            hook(*c);
        } catch (...) {
            Runtime::ReportException(c, hookName, std::current_exception());
        }
    }
}

}  // namespace engine::detail
