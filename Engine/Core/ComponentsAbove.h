#pragma once
// ComponentsAbove<T>: the components of exactly type T on one object and on its ancestors,
// nearest first, each with how many steps up it sits. Checks made every frame that walk up
// the tree looking at every component's type (the canvas groups above a button, the
// canvases above a canvas) read this list instead: it is made again only after some
// component list or parent link changed anywhere (GameObject::treeChanges()), or when one of
// its components is gone. Whether a listed component is enabled is for the caller to read
// each time: that changes without touching the tree.

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

namespace engine {

template <class T>
class ComponentsAbove {
public:
    struct Entry {
        T* component;  // valid for the call that got it; never null
        int depth;     // 0: on the object itself, 1: on its parent, ...
    };

    /// Calls `f(Entry)` for each listed component, nearest first, until `f` returns false.
    template <class F>
    void ForEach(const GameObject& object, F&& f) {
        if (!Current(object)) Remake(object);
        for (const Kept& k : kept_)
            if (!f(Entry{k.ref.Get(), k.depth})) return;
    }

private:
    struct Kept {
        Ref<T> ref;
        int depth;
    };

    bool Current(const GameObject& object) const {
        if (stamp_ != GameObject::treeChanges() || !(object_ == object.GetId())) return false;
        for (const Kept& k : kept_)
            if (!k.ref.Get()) return false;  // gone before the stamp moved
        return true;
    }

    void Remake(const GameObject& object) {
        kept_.clear();  // keeps its room
        int depth = 0;
        for (const GameObject* g = &object; g; g = ParentOf(*g), ++depth)
            for (auto& c : g->Components())
                if (typeid(*c) == typeid(T)) kept_.push_back({static_cast<T*>(c.get()), depth});
        stamp_ = GameObject::treeChanges();
        object_ = object.GetId();
    }

    std::vector<Kept> kept_;
    uint64_t stamp_ = ~uint64_t{0};
    ObjectId object_;
};

}  // namespace engine
