#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active flag, one Transform and
// an ordered list of components it owns.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    /// Prefer GameObject::Create, which gives the object an owner (scene or parent).
    explicit GameObject(std::string name = "GameObject", std::unique_ptr<Transform> t = nullptr);
    ~GameObject() override;

    /// Creates an object owned by `parent`, or a root of the active scene when parent is null.
    /// The object is active; components added to it wake at once.
    static GameObject& Create(std::string name, Transform* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its parents, and part of a loaded scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object on or off: OnEnable/OnDisable run, routines stop when off.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform& transform() const { return *transform_; }
    /// The scene this object belongs to (through its root), or null while detached.
    Scene* scene() const;

    /// Adds a component; it wakes at once when the object is active in a loaded scene.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AddComponent(std::move(c));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    /// First component of type T (or derived) on this object, including the Transform.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// First T on this object or its descendants (depth first); inactive ones only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// First T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    Component* GetComponentByTypeName(std::string_view typeName) const;

    /// Grows whenever a component joins or goes on any object: what was learned about
    /// components lists (physics keeps who answers its contact hooks) holds while it stays
    /// the same. Engine-internal.
    static uint64_t componentListChanges() { return componentListChanges_; }
    /// Grows whenever a component list changes (as above), an object gets another parent
    /// or becomes or stops being a scene root, or something is asked to be destroyed (finds
    /// skip it from then on): what was learned about which components sit above an object
    /// holds while it stays the same. Engine-internal.
    static uint64_t treeChanges() {
        return componentListChanges_ + parentLinkChanges_ + destroyRequests_;
    }

    /// First active object with this name or path ("Canvas/Panel/Button") in any loaded
    /// scene; a leading "/" anchors the path at a root. Null when none.
    static GameObject* Find(std::string_view nameOrPath);
    /// Every active object with this tag.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static GameObject* FindWithTag(std::string_view tag);
    /// Slash-separated path from the scene root, e.g. "Canvas/Panel/Button".
    std::string Path() const;

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // cached by Runtime::RefreshActive
    Scene* scene_ = nullptr;          // set on roots only; children ask their root
    static inline uint64_t componentListChanges_ = 0;
    static void NoteComponentListChange() { ++componentListChanges_; }
    static inline uint64_t parentLinkChanges_ = 0;
    static void NoteParentLinkChange() { ++parentLinkChanges_; }
    static inline uint64_t destroyRequests_ = 0;
    static void NoteDestroyRequest() { ++destroyRequests_; }
};

}  // namespace engine

#include "Engine/Core/Component.h"

namespace engine {

// Hierarchy steps used by the templates below (defined in GameObject.cpp so this header
// does not need the full Transform).
int ChildCountOf(const GameObject& g);
GameObject& ChildOf(const GameObject& g, int index);
GameObject* ParentOf(const GameObject& g);

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy())
        if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < ChildCountOf(*this); ++i) {
        GameObject& child = ChildOf(*this, i);
        if (!includeInactive && !child.activeSelf()) continue;
        if (T* t = child.GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (int i = 0; i < ChildCountOf(*this); ++i) {
        GameObject& child = ChildOf(*this, i);
        if (!includeInactive && !child.activeSelf()) continue;
        for (T* t : child.GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = ParentOf(*g))
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
