#pragma once
// Calling contact hooks on the components of an object. Engine-internal.
// The component list is copied as ids first: a hook may add, remove or destroy components.

#include <exception>
#include <optional>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"

namespace engine::detail {

/// Calls `hook(component)` on each active and enabled component of `object`; an exception
/// is written to the log as one line naming the object and `hookName`. With `which`, the
/// components whose hook is known to be the empty default are skipped.
template <class F>
void CallOnComponents(GameObject& object, const char* hookName, F hook,
                      std::optional<Component::ContactHook> which = std::nullopt) {
    if (which && (object.emptyContactHooks() & *which)) return;
    const ObjectId objectId = object.GetId();
    constexpr size_t kInline = 16;
    ObjectId inlineIds[kInline];
    std::vector<ObjectId> manyIds;
    const auto& list = object.Components();
    ObjectId* ids = inlineIds;
    if (list.size() > kInline) {
        manyIds.resize(list.size());
        ids = manyIds.data();
    }
    size_t n = 0;
    for (const auto& c : list)
        if (!which || !c->ContactHookIsEmpty(*which)) ids[n++] = c->GetId();
    for (size_t i = 0; i < n; ++i) {
        auto* c = static_cast<Component*>(Object::Resolve(ids[i]));
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            hook(*c);
        } catch (...) {
            Runtime::ReportException(c, hookName, std::current_exception());
        }
    }
    // Every component's hook ran once (or is known): when all are empty, the object's is.
    if (!which || Object::Resolve(objectId) != &object) return;
    for (const auto& c : object.Components())
        if (!c->ContactHookIsEmpty(*which)) return;
    object.NoteEmptyContactHooks(object.emptyContactHooks() | *which);
}

}  // namespace engine::detail
