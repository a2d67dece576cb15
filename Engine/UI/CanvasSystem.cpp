#include "Engine/UI/CanvasSystem.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasCamera.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIScreen.h"

namespace engine {

namespace {

// Where an object sits among everything loaded: scene rank, then sibling indices from the
// root down. Canvases of equal sortingOrder draw in this order (the kept-across-scenes
// scene comes last, so its windows cover the level's).
std::vector<int> HierarchyKey(const GameObject& g) {
    std::vector<int> key;
    for (const GameObject* o = &g; o; o = ParentOf(*o)) key.push_back(o->transform().GetSiblingIndex());
    int rank = 0;
    Scene* scene = g.scene();
    auto scenes = Runtime::Get().LoadedScenes();
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == scene) rank = static_cast<int>(i);
    key.push_back(rank);
    std::reverse(key.begin(), key.end());
    return key;
}

bool HasOwnLayerCanvas(const GameObject& g) {
    for (Canvas* c : g.GetComponents<Canvas>())
        if (c->enabled() && c->DrawsOnItsOwn()) return true;
    return false;
}

void Collect(GameObject& node, CanvasGroup::State above, const Canvas& canvas,
             std::vector<UIDrawEntry>& out) {
    if (!node.activeInHierarchy()) return;
    if (&node != &canvas.gameObject() && HasOwnLayerCanvas(node)) return;  // its own layer
    CanvasGroup::State state = CanvasGroup::Apply(node, above);
    for (auto& c : node.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->IsDestroyRequested())
            out.push_back({g, &canvas, state});
    Transform& t = node.transform();
    for (int i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i).gameObject(), state, canvas, out);
}

void DriveRootCanvas(Canvas& canvas, RectTransform& rt) {
    Vector2 screen = UIScreenSize();
    float s = canvas.scaleFactor();
    if (s <= 0) s = 1;
    Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, rt.position().z};
    Transform* parent = rt.parent();
    Vector3 local = parent ? parent->InverseTransformPoint(centre) : centre;
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    rt.localScale = {ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, rt.localScale.z};
    rt.localRotation = parent ? -parent->rotation() : 0.f;
    rt.SetPlacement({0, 0}, {0, 0}, {0.5f, 0.5f}, {local.x, local.y}, screen / s);
}

}  // namespace

CanvasSystem::CanvasSystem() = default;
CanvasSystem::~CanvasSystem() = default;

void CanvasSystem::Register(Canvas& canvas) {
    for (auto& r : canvases_)
        if (r == &canvas) return;
    canvases_.push_back(&canvas);
}

void CanvasSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return r == &canvas || !r; });
}

void CanvasSystem::OnFrameBegin() {
    UpdateCanvases();
}

void CanvasSystem::OnAfterLateUpdate() {}

void CanvasSystem::OnRender() {
    UpdateCanvases();
    lastFrame_ = BuildDrawItems();
}

void CanvasSystem::UpdateCanvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> roots;
    for (auto& r : canvases_) {
        Canvas* c = r.Get();
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    }
    for (Canvas* c : roots) {
        RectTransform* rt = c->rectTransform();
        if (!rt) continue;
        if (c->renderMode != RenderMode::WorldSpace) DriveRootCanvas(*c, *rt);
        rt->RefreshTree();
        LayoutRebuilder::RebuildChanged(*rt);
    }
}

std::vector<Canvas*> CanvasSystem::SortedCanvases() const {
    struct Item {
        Canvas* canvas;
        int order;
        std::vector<int> key;
    };
    std::vector<Item> items;
    for (auto& r : canvases_) {
        Canvas* c = r.Get();
        if (!c || !c->isActiveAndEnabled() || !c->DrawsOnItsOwn()) continue;
        items.push_back({c, c->sortingOrder, HierarchyKey(c->gameObject())});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    for (auto& i : items) out.push_back(i.canvas);
    return out;
}

std::vector<UIDrawEntry> CanvasSystem::GraphicsInDrawOrder() const {
    std::vector<UIDrawEntry> out;
    for (Canvas* c : SortedCanvases()) {
        GameObject* parent = ParentOf(c->gameObject());
        CanvasGroup::State above = parent ? CanvasGroup::Combined(*parent) : CanvasGroup::State{};
        Collect(c->gameObject(), above, *c, out);
    }
    return out;
}

std::vector<UIDrawItem> CanvasSystem::BuildDrawItems() const {
    std::vector<UIDrawItem> items;
    for (const UIDrawEntry& e : GraphicsInDrawOrder()) {
        RectTransform* rt = e.graphic->rectTransform();
        if (!rt) continue;
        UIDrawItem item;
        item.graphic = e.graphic;
        e.graphic->PopulateMesh(item.mesh);
        if (item.mesh.Empty()) continue;
        Color tint = e.graphic->rendererColor();
        tint.a *= e.groups.alpha;
        const Camera* camera = e.canvas->worldCamera();
        for (UIVertex& v : item.mesh.vertices) {
            Vector3 world = rt->TransformPoint({v.position.x, v.position.y, 0});
            v.position = camera ? CanvasCamera::WorldToScreen(*camera, world)
                                : Vector2{world.x, world.y};
            v.color = v.color * tint;
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace engine
