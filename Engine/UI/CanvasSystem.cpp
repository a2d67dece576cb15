/*
 * Runs the UI from layout to renderer. UpdateCanvases finds the root canvases, sizes the
 * screen-space ones, refreshes moved elements and then rebuilds changed layouts; it runs at frame
 * begin, after late update and again in Submit. Drawing then takes the sorted canvases, walks
 * their trees into a flat list of entries, and turns those into items with meshes in target
 * pixels, which Submit copies to the renderer. The lists are kept between frames and shared by the
 * const methods, so a new build overwrites the items of the previous one.
 */
#include "Engine/UI/CanvasSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "Engine/Anim/AttachmentQuad.h"
#include "Engine/Anim/SkeletonGraphic.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/RectTransformUtility.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/DrawItem.h"
#include "Engine/Render/RenderView.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasCamera.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"

namespace engine {

namespace {

// Where an object sits among everything loaded: scene rank, then sibling indices from the
// root down, appended to `keys`. Canvases of equal sortingOrder draw in this order (the
// kept-across-scenes scene comes last, so its windows cover the level's).
void AppendHierarchyKey(const GameObject& g, std::vector<int>& keys) {
    // The buffer already holds other canvases' keys, so only the part added from here on is
    // reversed. For child 2 of root object 1 in scene rank 0, the values go in as 2, 1, 0 and end
    // up as 0, 1, 2.
    const size_t first = keys.size();
    for (const GameObject* o = &g; o; o = ParentOf(*o))
        keys.push_back(o->transform().GetSiblingIndex());
    keys.push_back(Runtime::Get().LoadedSceneRank(g.scene()));
    std::reverse(keys.begin() + static_cast<long>(first), keys.end());
}

// A nested canvas without overrideSorting does not count, so its graphics stay in the layer of the
// canvas around it.
bool HasOwnLayerCanvas(const GameObject& g) {
    for (auto& c : g.Components())
        if (typeid(*c) == typeid(Canvas) && c->enabled() &&
            static_cast<const Canvas&>(*c).DrawsOnItsOwn())
            return true;
    return false;
}

// Walks depth first and adds a node's own graphics before its children's, which is what puts
// children on top. The group state is passed by value, so one branch's fading does not leak into
// its siblings.
void Collect(GameObject& node, CanvasGroup::State above, const Canvas& canvas,
             std::vector<UIDrawEntry>& out) {
    if (!node.activeInHierarchy()) return;
    // The starting node carries such a canvas itself, so it must be let through or nothing would
    // be collected. Other canvases with their own layer get their own walk from FillDrawOrder.
    if (&node != &canvas.gameObject() && HasOwnLayerCanvas(node)) return;  // its own layer
    CanvasGroup::State state = CanvasGroup::Apply(node, above);
    const auto& comps = node.Components();
    for (size_t i = 1; i < comps.size(); ++i) {  // [0] is the transform
        Component* c = comps[i].get();
        if (!c->enabled() || c->IsDestroyRequested()) continue;
        if (typeid(*c) == typeid(CanvasGroup) || typeid(*c) == typeid(Canvas)) continue;
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            out.push_back({g, nullptr, &canvas, state});
        } else if (auto* k = dynamic_cast<SkeletonGraphic*>(c)) {
            out.push_back({nullptr, k, &canvas, state});
        }
    }
    Transform& t = node.transform();
    for (int i = 0; i < t.childCount(); ++i)
        Collect(t.GetChild(i).gameObject(), state, canvas, out);
}

// Makes the canvas cover the area exactly: its size is the area divided by the scale, and its
// local scale multiplies it back. At 1920x1080 with factor 2 it becomes 960x540 units, scaled by 2
// and centred on (960, 540).
void DriveRootCanvas(Canvas& canvas, RectTransform& rt) {
    // The scale follows the whole screen; a canvas fitting the safe area only covers less.
    Rect area{0, 0, float(Screen::width()), float(Screen::height())};
    if (canvas.fitSafeArea) area = Screen::safeArea();
    const Vector2 screen{area.width, area.height};
    float s = canvas.RootScaleFactor();
    if (s <= 0) s = 1;
    Transform* parent = rt.parent();
    // The shortcut holds only without a parent, since a parent's transform would change the local
    // values needed. The sign test is there because -0 equals 0 in a comparison, while the full
    // path below writes +0.
    if (!parent && rt.localScale == Vector3{s, s, rt.localScale.z} && rt.localRotation == 0.f &&
        !std::signbit(rt.localRotation) &&
        rt.PlacedAt({0, 0}, {0, 0}, {0.5f, 0.5f},
                    {area.x + screen.x * 0.5f, area.y + screen.y * 0.5f}, screen / s))
        return;  // a root canvas already sized for this screen (nearly every pass)
    Vector3 centre{area.x + screen.x * 0.5f, area.y + screen.y * 0.5f, rt.position().z};
    Vector3 local = parent ? parent->InverseTransformPoint(centre) : centre;
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    // Dividing by the parent's scale leaves the canvas with world scale s: for s = 2 under a
    // parent scaled by 4, the local scale is 0.5. A parent scale of zero cannot be divided by, so
    // s is used as it is.
    rt.localScale = {ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, rt.localScale.z};
    // The opposite of the parent's rotation cancels it, keeping the canvas upright on the screen.
    rt.localRotation = parent ? -parent->rotation() : 0.f;
    rt.SetPlacement({0, 0}, {0, 0}, {0.5f, 0.5f}, {local.x, local.y}, screen / s);
}

}  // namespace

// Needs one of the two pointers to be set; Collect fills exactly one in the entries it makes.
Component& UIDrawEntry::component() const {
    return graphic ? static_cast<Component&>(*graphic) : static_cast<Component&>(*skeleton);
}

bool UIDrawEntry::Raycast(Vector2 screenPoint) const {
    if (graphic) return graphic->Raycast(screenPoint, canvas->worldCamera());
    // A skeleton in the UI is hit anywhere in its rectangle, like an image.
    const RectTransform* rt = RectTransform::Of(&skeleton->transform());
    // The cheap flag and the null check come first, and the filters are asked only once the point
    // is inside the rectangle.
    return skeleton->raycastTarget && rt &&
           RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint,
                                                              canvas->worldCamera()) &&
           RaycastFiltersAllow(skeleton->gameObject(), screenPoint);
}

CanvasSystem::CanvasSystem() = default;
CanvasSystem::~CanvasSystem() = default;

void CanvasSystem::Register(Canvas& canvas) {
    // Counts even when the canvas is already listed, so that the next UpdateCanvases looks for the
    // roots again.
    ++registrations_;
    for (auto& r : canvases_)
        if (r == &canvas) return;
    canvases_.push_back(&canvas);
}

void CanvasSystem::Unregister(Canvas& canvas) {
    ++registrations_;
    // References that have become null are dropped in the same sweep.
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return r == &canvas || !r; });
}

void CanvasSystem::RegisterLayout(Component& component, ILayoutController& controller) {
    // The component is the identity here: a second call with it keeps the controller given first.
    for (const LayoutControllerEntry& e : layouts_)
        if (e.component == &component) return;
    layouts_.push_back({&component, &controller});
}

void CanvasSystem::OnFrameBegin() {
    UpdateCanvases();
}

void CanvasSystem::OnAfterLateUpdate() {
    UpdateCanvases();  // what LateUpdate changed is laid out before the frame is drawn
}

// The order matters: canvas sizes feed the placement of elements, and layouts are rebuilt from the
// placements that result.
void CanvasSystem::UpdateCanvases() {
    const RootsKey key{GameObject::treeChanges(), registrations_};
    if (!(key == rootsKey_)) {
        rootsKey_ = key;
        rootCandidates_.clear();
        // The predicate does two jobs in one sweep: it gathers the live root canvases and removes
        // the entries whose canvas is gone.
        std::erase_if(canvases_, [&](const Ref<Canvas>& r) {
            Canvas* c = r.Get();
            if (c && c->isRootCanvas()) rootCandidates_.push_back(c);
            return c == nullptr;
        });
    }
    roots_.clear();
    // Being active is checked on each pass and is not part of the key, and a candidate may have
    // been destroyed since the list was made.
    for (const Ref<Canvas>& r : rootCandidates_)
        if (Canvas* c = r.Get(); c && c->isActiveAndEnabled()) roots_.push_back(c);
    for (Canvas* c : roots_) {
        RectTransform* rt = c->rectTransform();
        // A world-space canvas keeps the size and place given to it in the scene.
        if (rt && c->renderMode != RenderMode::WorldSpace) DriveRootCanvas(*c, *rt);
    }
    // Only what moved: every other element is where its anchored values put it (their
    // setters, the root canvases' sizing included, lay out the subtrees they change).
    while (!queuedRefresh_.empty()) {
        // Refreshing an element may queue more of them. The swap lets those go into the other list
        // without disturbing the loop below, and the outer loop runs until nothing is left.
        refreshing_.swap(queuedRefresh_);  // both keep their room from frame to frame
        // Ids are queued instead of pointers so that an element destroyed in the meantime resolves
        // to null and is skipped.
        for (ObjectId id : refreshing_)
            if (auto* rt = static_cast<RectTransform*>(Object::Resolve(id))) rt->RunQueuedRefresh();
        refreshing_.clear();
    }
    LayoutRebuilder::RebuildChanged(layouts_, layoutScratch_);
}

void CanvasSystem::QueueRefresh(RectTransform& element) {
    // There is no search for duplicates here, so an element queued twice is listed twice.
    queuedRefresh_.push_back(element.GetId());
}

const std::vector<Canvas*>& CanvasSystem::SortedCanvases() const {
    // Kept lists: the canvases with their order and where their hierarchy key lies in one
    // shared buffer, sorted by insertion (few canvases; stable; no buffer to allocate).
    SortScratch& s = sortScratch_;
    s.items.clear();
    s.keys.clear();
    for (auto& r : canvases_) {
        Canvas* c = r.Get();
        if (!c || !c->isActiveAndEnabled() || !c->DrawsOnItsOwn()) continue;
        // Positions in the buffer are stored as indices because the buffer may move in memory
        // while later keys are added.
        const size_t first = s.keys.size();
        AppendHierarchyKey(c->gameObject(), s.keys);
        s.items.push_back({c, c->sortingOrder, first, s.keys.size()});
    }
    // Lower sortingOrder comes first; ties go to the hierarchy key. A key that is the start of
    // another sorts before it, so {0, 1} precedes {0, 1, 2} and a parent canvas draws beneath a
    // nested one of equal order.
    auto before = [&](const SortScratch::Item& a, const SortScratch::Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return std::lexicographical_compare(s.keys.begin() + static_cast<long>(a.keyBegin),
                                            s.keys.begin() + static_cast<long>(a.keyEnd),
                                            s.keys.begin() + static_cast<long>(b.keyBegin),
                                            s.keys.begin() + static_cast<long>(b.keyEnd));
    };
    for (size_t i = 1; i < s.items.size(); ++i)
        for (size_t j = i; j > 0 && before(s.items[j], s.items[j - 1]); --j)
            std::swap(s.items[j], s.items[j - 1]);
    s.sorted.clear();
    for (const SortScratch::Item& i : s.items) s.sorted.push_back(i.canvas);
    return s.sorted;
}

void CanvasSystem::FillDrawOrder(std::vector<UIDrawEntry>& out) const {
    out.clear();
    for (Canvas* c : SortedCanvases()) {
        GameObject* parent = ParentOf(c->gameObject());
        // Groups are combined from the parent upwards only, because Collect applies those on the
        // canvas object itself. Starting at the canvas would count them twice: an alpha of 0.5
        // there would become 0.25.
        CanvasGroup::State above = parent ? CanvasGroup::Combined(*parent) : CanvasGroup::State{};
        Collect(c->gameObject(), above, *c, out);
    }
}

std::vector<UIDrawEntry> CanvasSystem::GraphicsInDrawOrder() const {
    std::vector<UIDrawEntry> out;
    FillDrawOrder(out);
    return out;
}

std::vector<UIDrawItem> CanvasSystem::BuildDrawItems(const RenderView& view) const {
    // This refills the kept list that Submit also uses; the caller gets a copy of the part in use.
    BuildKeptDrawItems(view);
    return {drawItems_.begin(), drawItems_.begin() + static_cast<long>(drawCount_)};
}

// The list grows but does not shrink, and drawCount_ marks the part in use. Growing may move the
// items, so a returned reference must not be used after the next call.
UIDrawItem& CanvasSystem::NextDrawItem() const {
    if (drawCount_ == drawItems_.size()) drawItems_.emplace_back();
    UIDrawItem& item = drawItems_[drawCount_++];
    // A fresh item that keeps the mesh buffers of the one it replaces.
    UIMesh mesh = std::move(item.mesh);
    mesh.Clear();
    item = UIDrawItem{};
    item.mesh = std::move(mesh);
    return item;
}

void CanvasSystem::BuildKeptDrawItems(const RenderView& view) const {
    drawCount_ = 0;
    FillDrawOrder(drawOrder_);
    // Screen canvases are laid out for the screen; a target of another size shows the
    // same picture scaled.
    float sx = view.width / float(Screen::width()), sy = view.height / float(Screen::height());
    for (const UIDrawEntry& e : drawOrder_) {
        Component& c = e.component();
        RectTransform* rt = RectTransform::Of(&c.transform());
        // Without a RectTransform there is no rectangle to place the mesh by, so the entry is
        // skipped.
        if (!rt) continue;
        // What every item of this entry shares (no mesh: nothing to allocate).
        UIDrawItem head;
        head.source = &c;
        const Canvas& root = e.canvas->rootCanvas();
        // Whether the item is in the world, and in which sorting layer, comes from the root
        // canvas, while sortingOrder comes from the canvas whose layer the graphic was collected
        // for.
        head.world = root.renderMode == RenderMode::WorldSpace;
        head.sortingOrder = e.canvas->sortingOrder;
        if (head.world) {
            head.sortingLayer = SortingLayers::IndexOrDefault(
                root.sortingLayerName, [&] { return "Canvas '" + root.gameObject().Path() + "'"; });
            head.depth = rt->position().z;
        }
        if (e.skeleton) {
            AddSkeletonItems(e, head, sx, sy, view);
            continue;
        }
        UIDrawItem& item = NextDrawItem();
        CopyHead(head, item);
        e.graphic->PopulateMesh(item.mesh);
        if (item.mesh.Empty()) {
            // Gives the slot back; the next NextDrawItem call hands it out again after resetting
            // it.
            --drawCount_;
            continue;
        }
        item.texture = e.graphic->mainTexture();
        item.material = e.graphic->material;
        // The rectangle is measured from two opposite corners, taken through world space into the
        // root canvas' local space.
        if (RectTransform* canvasRect = root.rectTransform()) {
            Rect r = rt->rect();
            Vector3 a = canvasRect->InverseTransformPoint(rt->TransformPoint({r.x, r.y, 0}));
            Vector3 b =
                canvasRect->InverseTransformPoint(rt->TransformPoint({r.xMax(), r.yMax(), 0}));
            item.canvasRect = {a.x, a.y, b.x - a.x, b.y - a.y};
        }
        Color tint = e.graphic->rendererColor();
        // Group fading multiplies into the graphic's own alpha: 0.8 under groups of 0.5 gives 0.4.
        tint.a *= e.groups.alpha;
        for (UIVertex& v : item.mesh.vertices) {
            Vector3 world = rt->TransformPoint({v.position.x, v.position.y, 0});
            // For screen canvases world units are screen pixels, so scaling is enough: on a target
            // half the screen's width, x = 800 lands at 400.
            v.position = item.world ? view.WorldToScreen({world.x, world.y})
                                    : Vector2{world.x * sx, world.y * sy};
            v.color = v.color * tint;
        }
    }
}

// Copies only the shared fields. Assigning the whole head would replace the item's mesh, and with
// it the buffers NextDrawItem preserved.
void CanvasSystem::CopyHead(const UIDrawItem& head, UIDrawItem& item) {
    item.source = head.source;
    item.world = head.world;
    item.sortingOrder = head.sortingOrder;
    item.sortingLayer = head.sortingLayer;
    item.depth = head.depth;
}

// Adds one item per attachment whose sprite is found, in the order the skeleton lists them, so
// later attachments draw over earlier ones.
void CanvasSystem::AddSkeletonItems(const UIDrawEntry& e, const UIDrawItem& head, float sx,
                                    float sy, const RenderView& view) const {
    SkeletonGraphic& k = *e.skeleton;
    if (!k.Skeleton()) return;
    // As in the familiar engine, a skeleton unit is referencePixelsPerUnit canvas units, so
    // the same skeleton looks about as big in the UI as in the world.
    float ppu = 100.f;
    // An enabled scaler on the root canvas overrides the default of 100. At that value, 2 skeleton
    // units span 200 canvas units.
    for (auto& c : e.canvas->rootCanvas().gameObject().Components())
        if (typeid(*c) == typeid(CanvasScaler) && c->enabled())
            ppu = static_cast<const CanvasScaler&>(*c).referencePixelsPerUnit;
    Affine2D root = k.RootMatrix() * Affine2D::FromTRS(0, 0, 0, ppu, ppu);
    k.Skeleton()->ForEachAttachment(root, [&](const AttachmentDraw& a) {
        auto it = skeletonSprites_.find(a.sprite);
        if (it == skeletonSprites_.end()) {
            auto sprite = Resources::Load<Sprite>(a.sprite);
            if (!sprite)
                Log::Error("SkeletonGraphic '" + k.gameObject().Path() + "': sprite \"" + a.sprite +
                           "\" not found");
            // A failed load is stored too, as null, so a missing sprite is looked up and logged
            // once instead of on every frame.
            it = skeletonSprites_.emplace(a.sprite, std::move(sprite)).first;
        }
        const Sprite* sprite = it->second.get();
        if (!sprite) return;
        auto corners = AttachmentQuad(a.world, sprite->worldSize(), sprite->pivot);
        UIDrawItem& item = NextDrawItem();
        CopyHead(head, item);
        item.texture = sprite->texture;
        Rect uv = sprite->uv();
        Color color = a.color;
        color.a *= e.groups.alpha;
        Vector2 screen[4];
        for (int i = 0; i < 4; ++i)
            screen[i] = head.world ? view.WorldToScreen(corners[i])
                                   : Vector2{corners[i].x * sx, corners[i].y * sy};
        // Corners bottom-left, top-left, top-right, bottom-right, as UIMesh::Quad makes them.
        item.mesh.Add(screen[0], {uv.x, uv.y}, color);
        item.mesh.Add(screen[1], {uv.x, uv.yMax()}, color);
        item.mesh.Add(screen[2], {uv.xMax(), uv.yMax()}, color);
        item.mesh.Add(screen[3], {uv.xMax(), uv.y}, color);
        // These indices and the single colour match what IsPlainQuad looks for, so Submit sends
        // attachments down its shorter quad path.
        item.mesh.Triangle(0, 1, 2);
        item.mesh.Triangle(2, 3, 0);
    });
}

const Canvas* CanvasSystem::Submitter() const {
    // Takes the first active canvas in registration order, whatever its sortingOrder; null means
    // no canvas is active.
    for (auto& r : canvases_)
        if (const Canvas* c = r.Get(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

namespace {
// A mesh made by UIMesh::Quad: corners bottom-left, top-left, top-right, bottom-right.
bool IsPlainQuad(const UIMesh& m) {
    static const uint32_t quad[6] = {0, 1, 2, 2, 3, 0};
    if (m.vertices.size() != 4 || m.indices.size() != 6) return false;
    for (int i = 0; i < 6; ++i)
        if (m.indices[i] != quad[i]) return false;
    // A quad is submitted with one colour for the whole item, so a mesh whose corners differ in
    // colour has to go as triangles.
    const Color& c = m.vertices[0].color;
    for (const UIVertex& v : m.vertices)
        if (!(v.color == c)) return false;
    return true;
}
}  // namespace

void CanvasSystem::Submit(DrawList& list, const RenderView& view) {
    // Another pass picks up changes made after OnAfterLateUpdate, so the meshes are built from
    // current placements.
    UpdateCanvases();
    BuildKeptDrawItems(view);
    for (size_t i = 0; i < drawCount_; ++i) {
        UIDrawItem& item = drawItems_[i];
        DrawItem& d = item.world ? list.AddWorld(item.sortingLayer, item.sortingOrder, item.depth)
                                 : list.AddScreen(item.sortingOrder);
        d.texture = item.texture;
        d.material = item.material;
        if (d.material) d.effectRect = item.canvasRect;
        const UIMesh& m = item.mesh;
        if (IsPlainQuad(m)) {
            for (int i = 0; i < 4; ++i) d.corners[i] = m.vertices[i].position;
            // Corners 0 and 2 are opposite, so they give the whole texture rectangle: (0.25, 0.5)
            // and (0.75, 1) become origin (0.25, 0.5) with size 0.5 by 0.5.
            Vector2 lo = m.vertices[0].uv, hi = m.vertices[2].uv;
            d.uv = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            d.color = m.vertices[0].color;
            continue;
        }
        // The renderer's triangle list has no indices, so shared vertices are written out again
        // for each triangle that uses them.
        d.triangles.reserve(m.indices.size());
        for (uint32_t index : m.indices) {
            const UIVertex& v = m.vertices[index];
            d.triangles.push_back({v.position, v.uv, v.color});
        }
    }
    // The kept items hold no texture or material until the next frame's.
    for (size_t i = 0; i < drawCount_; ++i) {
        drawItems_[i].texture.reset();
        drawItems_[i].material.reset();
    }
}

}  // namespace engine
