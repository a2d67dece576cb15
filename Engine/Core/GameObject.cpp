/*
 * Builds and tears down scene nodes, and looks them up by name, path, tag or component type. An
 * object owns its components, its Transform owns the children, and a root is handed to the active
 * scene, so ownership follows the tree. Changes of the active flag and components added to active
 * objects go through the Runtime, which refreshes the cached flag that the searches use to skip
 * switched-off branches.
 */
#include "Engine/Core/GameObject.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeRegistry.h"

namespace engine {

GameObject::GameObject(std::string n, std::unique_ptr<Transform> t) : name(std::move(n)) {
    if (!t) t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    // The Transform has to be the first component: the destructor pops the others down to index 0
    // and destroys it last.
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then our own components (Transform last), so nothing outlives its owner.
    transform_->children_.clear();
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    if (parent) return parent->AdoptChild(std::move(obj));
    return Runtime::Get().ActiveScene().AddRoot(std::move(obj));
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (Runtime::Exists()) Runtime::Get().RefreshActive(*this);
}

// scene_ is set on roots only, so this climbs to the topmost ancestor first; a detached tree gives
// null.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->transform_->parent_) g = &g->transform_->parent_->gameObject();
    return g->scene_;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    component->gameObject_ = this;
    components_.push_back(std::move(component));
    // Counted before the refresh below, so code that wakes there already sees lists made from the
    // old components as stale.
    NoteComponentListChange();
    if (activeInHierarchy_ && Runtime::Exists()) Runtime::Get().RefreshActive(*this);
    return ref;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    // A registered type also matches components derived from it; an unregistered name has to equal
    // the component's own type name.
    const TypeInfo* wanted = TypeRegistry::Get().Find(typeName);
    for (auto& c : components_) {
        if (c->IsDestroyRequested()) continue;
        const TypeInfo* t = c->GetTypeInfo();
        if (wanted ? (t && t->IsA(*wanted)) : (t && t->name == typeName)) return c.get();
    }
    return nullptr;
}

std::string GameObject::Path() const {
    // Measured first, then written from the end: one allocation however deep the object.
    size_t length = name.size();
    for (Transform* p = transform_->parent_; p; p = p->parent_)
        length += p->gameObject().name.size() + 1;
    // Filled with slashes, so just the names need copying. "Canvas/Panel/Button" is 19 long:
    // Button goes in at 13, Panel at 7 and Canvas at 0, leaving the slashes at 12 and 6.
    std::string path(length, '/');
    size_t end = length;
    auto put = [&](const std::string& part) {
        end -= part.size();
        path.replace(end, part.size(), part);
        if (end > 0) --end;  // keeps the '/' before it
    };
    put(name);
    for (Transform* p = transform_->parent_; p; p = p->parent_) put(p->gameObject().name);
    return path;
}

namespace {

bool EndsWithPath(const std::string& full, std::string_view tail) {
    if (full.size() < tail.size()) return false;
    if (full.compare(full.size() - tail.size(), tail.size(), tail) != 0) return false;
    // The match must start at a name boundary: "Panel/Button" fits "Canvas/Panel/Button" but not
    // "Canvas/BigPanel/Button".
    return full.size() == tail.size() || full[full.size() - tail.size() - 1] == '/';
}

// Visits a parent before its children and stops once f returns true, passing that up so the caller
// ends its walk too. An inactive object cuts off its whole subtree, since nothing below it can be
// active.
template <class F>
bool VisitActive(GameObject& g, F& f) {
    if (!g.activeInHierarchy()) return false;
    if (f(g)) return true;
    Transform& t = g.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (VisitActive(t.GetChild(i).gameObject(), f)) return true;
    return false;
}

template <class F>
void VisitAllActive(F f) {
    if (!Runtime::Exists()) return;
    for (Scene* s : Runtime::Get().LoadedScenes())
        for (auto& root : s->Roots())
            if (VisitActive(*root, f)) return;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    if (nameOrPath.empty()) return nullptr;
    bool anchored = nameOrPath.front() == '/';
    // Path() writes no leading slash, so it is dropped before the comparison with the full path.
    if (anchored) nameOrPath.remove_prefix(1);
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    VisitAllActive([&](GameObject& g) {
        bool match;
        if (anchored)
            match = g.Path() == nameOrPath;
        else if (isPath)
            match = EndsWithPath(g.Path(), nameOrPath);
        else
            match = g.name == nameOrPath;
        if (match) found = &g;
        return match;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    VisitAllActive([&](GameObject& g) {
        if (g.tag == tag) out.push_back(&g);
        return false;
    });
    return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitAllActive([&](GameObject& g) {
        if (g.tag == tag) found = &g;
        return found != nullptr;
    });
    return found;
}

int ChildCountOf(const GameObject& g) {
    return g.transform().childCount();
}
GameObject& ChildOf(const GameObject& g, int index) {
    return g.transform().GetChild(index).gameObject();
}
GameObject* ParentOf(const GameObject& g) {
    Transform* p = g.transform().parent();
    return p ? &p->gameObject() : nullptr;
}

}  // namespace engine
