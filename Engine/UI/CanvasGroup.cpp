#include "Engine/UI/CanvasGroup.h"

#include <typeinfo>

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Reflect.h"

namespace engine {

namespace {
// The enabled groups of one object, without allocating (tree walks call this per node).
template <class F>
void ForEachGroup(const GameObject& object, F f) {
    for (auto& c : object.Components())
        if (typeid(*c) == typeid(CanvasGroup) && c->enabled() && !c->IsDestroyRequested())
            f(static_cast<const CanvasGroup&>(*c));
}
}  // namespace

CanvasGroup::State CanvasGroup::Apply(const GameObject& object, State above) {
    State s = above;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        if (g.ignoreParentGroups) s = State{};
    });
    ForEachGroup(object, [&](const CanvasGroup& g) {
        s.alpha *= g.alpha;
        s.interactable = s.interactable && g.interactable;
        s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
    });
    return s;
}

CanvasGroup::State CanvasGroup::Combined(const GameObject& object) {
    // Walk up; multiplication and AND do not care about order, so stop at the first
    // object whose group ignores its parents.
    State s;
    for (const GameObject* g = &object; g; g = ParentOf(*g)) {
        bool stop = false;
        ForEachGroup(*g, [&](const CanvasGroup& group) {
            s.alpha *= group.alpha;
            s.interactable = s.interactable && group.interactable;
            s.blocksRaycasts = s.blocksRaycasts && group.blocksRaycasts;
            stop = stop || group.ignoreParentGroups;
        });
        if (stop) break;
    }
    return s;
}

CanvasGroup::State CanvasGroup::Combined(const GameObject& object,
                                         ComponentsAbove<CanvasGroup>& groups) {
    // As above: every enabled group of an object applies, and none above the nearest
    // object whose group ignores its parents.
    State s;
    int lastDepth = -1;
    bool stop = false;
    groups.ForEach(object, [&](ComponentsAbove<CanvasGroup>::Entry e) {
        if (stop && e.depth != lastDepth) return false;
        lastDepth = e.depth;
        const CanvasGroup& group = *e.component;
        if (!group.enabled() || group.IsDestroyRequested()) return true;
        s.alpha *= group.alpha;
        s.interactable = s.interactable && group.interactable;
        s.blocksRaycasts = s.blocksRaycasts && group.blocksRaycasts;
        stop = stop || group.ignoreParentGroups;
        return true;
    });
    return s;
}

ENGINE_REFLECT(CanvasGroup) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
