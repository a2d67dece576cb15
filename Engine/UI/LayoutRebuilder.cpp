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

bool Changed(GameObject& g) {
    bool changed = false;
    ForEachOn<ILayoutController>(g, [&](ILayoutController& c) {
        std::vector<float> sig;
        c.AppendSignature(sig);
        changed = changed || sig != c.lastLayoutSignature;
    });
    return changed;
}

void RebuildChangedIn(GameObject& g, RectTransform& root) {
    if (!g.activeInHierarchy()) return;
    if (HasController(g) && Changed(g)) {
        // Rebuild from the outermost layout this one is part of.
        GameObject* top = &g;
        for (GameObject* p = ParentOf(g); p && p != ParentOf(root.gameObject()); p = ParentOf(*p)) {
            if (!HasController(*p)) break;
            top = p;
        }
        if (auto* rt = RectTransform::Of(&top->transform())) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
            return;  // everything below was just rebuilt
        }
    }
    Transform& t = g.transform();
    for (int i = 0; i < t.childCount(); ++i) RebuildChangedIn(t.GetChild(i).gameObject(), root);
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

void LayoutRebuilder::RebuildChanged(RectTransform& root) {
    RebuildChangedIn(root.gameObject(), root);
}

}  // namespace engine
