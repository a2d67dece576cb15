#pragma once
// Searches over every loaded scene.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"

namespace engine {

namespace detail {
/// The first T that FindObjectOfType would take in the tree of `g`, in the order of
/// GetComponentsInChildren, without making that list.
template <class T>
T* FirstLiveInTree(const GameObject& g) {
    if (!g.activeInHierarchy()) return nullptr;
    if (!g.IsDestroyRequested())
        for (auto& c : g.Components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
    for (int i = 0; i < ChildCountOf(g); ++i) {
        const GameObject& child = ChildOf(g, i);
        if (!child.activeSelf()) continue;
        if (T* t = FirstLiveInTree<T>(child)) return t;
    }
    return nullptr;
}
}  // namespace detail

/// First component of type T on an active object in the loaded scenes (active scene first,
/// then the objects kept across scenes); objects queued for destruction count as gone.
template <class T>
T* FindObjectOfType() {
    if (!Runtime::Exists()) return nullptr;
    // Asked every frame by managers looking for one that may not exist: no lists made.
    T* found = nullptr;
    Runtime::Get().AnyLoadedScene([&](Scene& s) {
        for (auto& root : s.Roots())
            if ((found = detail::FirstLiveInTree<T>(*root))) return true;
        return false;
    });
    return found;
}

/// Every such component, in scene order.
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    if (!Runtime::Exists()) return out;
    for (Scene* s : Runtime::Get().LoadedScenes())
        for (auto& root : s->Roots())
            for (T* t : root->template GetComponentsInChildren<T>(false))
                if (!t->IsDestroyRequested() && !t->gameObject().IsDestroyRequested())
                    out.push_back(t);
    return out;
}

}  // namespace engine
