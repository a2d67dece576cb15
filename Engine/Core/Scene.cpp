/*
 * Owns a scene's root objects and hands them in and out by moving the owning pointer.
 */
#include "Engine/Core/Scene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Later roots first, mirroring creation.
    while (!roots_.empty()) roots_.pop_back();
}

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> object) {
    GameObject& ref = *object;
    object->transform_->parent_ = nullptr;
    object->scene_ = this;
    roots_.push_back(std::move(object));
    GameObject::NoteParentLinkChange();
    ref.transform_->PlacementWritten();
    // Before loading nothing wakes here; Runtime::AddScene wakes the roots once it has set
    // loaded_.
    if (loaded_ && Runtime::Exists()) Runtime::Get().RefreshActive(ref);
    return ref;
}

// Gives null when `object` is not a root of this scene. No hooks run and the active state is kept,
// so the caller must place or delete the object.
std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == &object) {
            auto owned = std::move(*it);
            roots_.erase(it);
            owned->scene_ = nullptr;
            GameObject::NoteParentLinkChange();
            return owned;
        }
    return nullptr;
}

}  // namespace engine
