#include "Engine/UI/LayoutRebuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

namespace {

template <class I, class F>
void ForEachOn(GameObject& g, F f) {
    for (auto& c : g.Components()) {
        auto* i = dynamic_cast<I*>(c.get());
        if (i && c->enabled() && !c->IsDestroyRequested()) f(*i);
    }
}

// Children first: a group's sizes depend on its children's.
void Calculate(GameObject& g, bool horizontal) {
    if (!g.activeInHierarchy()) return;
    Transform& t = g.transform();
    for (int i = 0; i < t.childCount(); ++i) Calculate(t.GetChild(i).gameObject(), horizontal);
    ForEachOn<ILayoutElement>(g, [&](ILayoutElement& e) {
        if (horizontal)
            e.CalculateLayoutInputHorizontal();
        else
            e.CalculateLayoutInputVertical();
    });
}

// Parents first: a child's rectangle is final before its own children are placed.
void Control(GameObject& g, bool horizontal) {
    if (!g.activeInHierarchy()) return;
    auto run = [&](ILayoutController& c) {
        if (horizontal)
            c.SetLayoutHorizontal();
        else
            c.SetLayoutVertical();
    };
    // Size fitters first, so the groups place children in the final rectangle.
    ForEachOn<ILayoutSelfController>(g, run);
    ForEachOn<ILayoutController>(g, [&](ILayoutController& c) {
        if (!dynamic_cast<ILayoutSelfController*>(&c)) run(c);
    });
    Transform& t = g.transform();
    for (int i = 0; i < t.childCount(); ++i) Control(t.GetChild(i).gameObject(), horizontal);
}

void StoreSignatures(GameObject& g) {
    if (!g.activeInHierarchy()) return;
    ForEachOn<ILayoutController>(g, [](ILayoutController& c) {
        std::vector<float> sig;
        c.AppendSignature(sig);
        c.lastLayoutSignature = std::move(sig);
    });
    Transform& t = g.transform();
    for (int i = 0; i < t.childCount(); ++i) StoreSignatures(t.GetChild(i).gameObject());
}

bool HasController(GameObject& g) {
    bool any = false;
    ForEachOn<ILayoutController>(g, [&](ILayoutController&) { any = true; });
    return any;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    GameObject& g = rect.gameObject();
    rect.RefreshTree();
    Calculate(g, true);
    Control(g, true);
    Calculate(g, false);
    Control(g, false);
    StoreSignatures(g);
}

void LayoutRebuilder::RebuildChanged(std::vector<LayoutControllerEntry>& controllers,
                                     std::vector<float>& scratch) {
    std::erase_if(controllers, [](const LayoutControllerEntry& e) { return !e.component; });
    // A rebuild may enable controllers (and so add entries): walk by index over the ones
    // there were at the start.
    const size_t count = controllers.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = controllers[i].component.Get();
        if (!c || !c->enabled() || c->IsDestroyRequested() || !c->gameObject().activeInHierarchy())
            continue;
        ILayoutController& layout = *controllers[i].controller;
        scratch.clear();
        layout.AppendSignature(scratch);
        if (scratch == layout.lastLayoutSignature) continue;
        // Rebuild from the outermost layout this one is part of.
        GameObject* top = &c->gameObject();
        for (GameObject* p = ParentOf(*top); p && HasController(*p); p = ParentOf(*p)) top = p;
        if (auto* rt = RectTransform::Of(&top->transform()))
            ForceRebuildLayoutImmediate(*rt);
        else
            layout.lastLayoutSignature = scratch;  // no rectangle: nothing to lay out
    }
}

}  // namespace engine
