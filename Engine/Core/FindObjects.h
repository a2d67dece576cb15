#pragma once
// Searches over every loaded scene.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"

namespace engine {

/// First component of type T on an active object in the loaded scenes (active scene first,
/// then the objects kept across scenes); objects queued for destruction count as gone.
template <class T>
T* FindObjectOfType() {
    if (!Runtime::Exists()) return nullptr;
    for (Scene* s : Runtime::Get().LoadedScenes())
        for (auto& root : s->Roots()) {
            if (!root->activeInHierarchy()) continue;
            for (T* t : root->template GetComponentsInChildren<T>(false))
                if (!t->IsDestroyRequested() && !t->gameObject().IsDestroyRequested()) return t;
        }
    return nullptr;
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
