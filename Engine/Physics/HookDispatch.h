#pragma once
// Calling contact hooks on the components of an object. Engine-internal.
// The components to call are copied as ids first (onto the end of a scratch list kept by
// the caller, used as a stack): a hook may add, remove or destroy components or objects.

#include <exception>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

namespace engine::detail {

/// Calls `hook(component)` on each of the `count` ids that is still there, active and
/// enabled; an exception is written to the log as one line naming the object and
/// `hookName`. True when some called component turned out to have the hook `which` as the
/// empty default. The ids must stay put while the hooks run.
template <class F>
bool CallEach(const ObjectId* ids, size_t count, const char* hookName, F hook,
              Component::ContactHook which = Component::ContactHook{}) {
    bool learned = false;
    for (size_t i = 0; i < count; ++i) {
        const ObjectId id = ids[i];
        auto* c = static_cast<Component*>(Object::Resolve(id));
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            hook(*c);
        } catch (...) {
            Runtime::ReportException(c, hookName, std::current_exception());
        }
        if (which && Object::Resolve(id) == c && c->ContactHookIsEmpty(which)) learned = true;
    }
    return learned;
}

/// Adds the ids of `object`'s components to `out`, leaving out those known to leave the
/// hook `which` empty (none when `which` is none).
inline void AddComponentIds(const GameObject& object, Component::ContactHook which,
                            std::vector<ObjectId>& out) {
    for (const auto& c : object.Components())
        if (!which || !c->ContactHookIsEmpty(which)) out.push_back(c->GetId());
}

/// Calls `hook(component)` on each active and enabled component of `object`.
template <class F>
void CallOnComponents(GameObject& object, std::vector<ObjectId>& scratch, const char* hookName,
                      F hook) {
    const size_t from = scratch.size();
    AddComponentIds(object, Component::ContactHook{}, scratch);
    CallEach(scratch.data() + from, scratch.size() - from, hookName, hook);
    scratch.resize(from);
}

}  // namespace engine::detail
