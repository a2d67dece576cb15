/*
 * Keeps a UI element's anchored values and its localPosition in agreement. Queries and setters
 * first walk up the parent chain, adopting direct moves of localPosition as anchored positions;
 * setters then change a value and derive localPosition again, going down into the children when
 * their parent rectangle changed. Moves made through the Transform are queued once per element for
 * a later refresh of its subtree. The last derived position, writtenLocal_, is what tells an
 * outside move from the class's own output.
 */
#include "Engine/UI/RectTransform.h"

#include <cstring>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/CanvasSystem.h"

namespace engine {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

// The parent, or the active scene when there is none, takes ownership; the returned reference does
// not own the object.
GameObject& RectTransform::CreateUIObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name), std::make_unique<RectTransform>());
    if (parent) return parent->AdoptChild(std::move(obj));
    return Runtime::Get().ActiveScene().AddRoot(std::move(obj));
}

Rect RectTransform::ParentRect() const {
    if (auto* p = RectTransform::Of(parent())) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    return RectIn(ParentRect());
}

// Stretched anchors make sizeDelta a correction to the spanned size: parent width 200, anchors 0
// to 1 and sizeDelta -20 give 180, and with pivot 0.5 x is -90.
Rect RectTransform::RectIn(const Rect& pr) const {
    Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    return AnchorReferenceIn(ParentRect());
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& pr) const {
    Vector2 lo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vector2 hi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    return lo + Mul(hi - lo, pivot_);
}

void RectTransform::SyncSelfIn(const Rect& parentRect) const {
    Vector2 ref = AnchorReferenceIn(parentRect);
    Vector2 local{localPosition.x, localPosition.y};
    auto* self = const_cast<RectTransform*>(this);  // localPosition is a cache of ours
    // A root counts as placed once its object is in a scene. Until then the data value stays
    // pending, and localPosition is derived from the anchored position as usual.
    if (dataLocal_ && (parent() || gameObject().scene())) {
        // A position from data means "here in the parent": known only once we have one.
        anchoredPosition_ = *dataLocal_ - ref;
        self->dataLocal_.reset();
    } else if (!(local == writtenLocal_)) {
        // Someone moved us through the Transform: that move becomes the anchored position.
        anchoredPosition_ = local - ref;
    }
    Vector2 want = ref + anchoredPosition_;
    self->localPosition.x = want.x;
    self->localPosition.y = want.y;
    // Must match what was just stored in localPosition, or the next sync would take our own write
    // for an outside move.
    writtenLocal_ = want;
    derivedIn_ = parent() ? parent()->GetId() : ObjectId{};
}

void RectTransform::Refresh() const {
    RefreshIn();
}

Rect RectTransform::RefreshIn() const {
    // Parents first, as far up as the chain of RectTransforms goes, each rectangle worked
    // out once on the way down (a rectangle depends only on the sizes above, not on moves).
    const auto* p = RectTransform::Of(parent());
    // The recursive call returns the grandparent's rectangle, from which p's own follows. A parent
    // that is not a RectTransform ends the walk with an empty rectangle.
    const Rect parentRect = p ? p->RectIn(p->RefreshIn()) : Rect{};
    SyncSelfIn(parentRect);
    return parentRect;
}

void RectTransform::RefreshTree() const {
    RefreshTreeIn(ParentRect());
}

// Syncs this element before its children. The descent stops at a child that is a plain Transform,
// so elements below one are not reached.
void RectTransform::RefreshTreeIn(const Rect& parentRect) const {
    SyncSelfIn(parentRect);
    const int n = childCount();
    if (n == 0) return;
    const Rect mine = RectIn(parentRect);
    for (int i = 0; i < n; ++i)
        if (auto* c = RectTransform::Of(&GetChild(i))) c->RefreshTreeIn(mine);
}

void RectTransform::PlacementWritten() {
    if (refreshQueued_ || !Runtime::Exists()) return;
    // Written where it already was, under the same parent (a world label following a piece
    // at rest): the refresh would find nothing to adopt and place everything where it is.
    const Vector2 local{localPosition.x, localPosition.y};
    // The same position under another parent still needs a refresh, because the anchor reference
    // may differ there.
    const ObjectId parentId = parent() ? parent()->GetId() : ObjectId{};
    if (!dataLocal_ && std::memcmp(&local, &writtenLocal_, sizeof local) == 0 &&
        parentId == derivedIn_)
        return;
    refreshQueued_ = true;
    Runtime::Get().GetService<CanvasSystem>().QueueRefresh(*this);
}

void RectTransform::RunQueuedRefresh() {
    // Cleared before the refresh so that a later move can queue this element again.
    refreshQueued_ = false;
    RefreshTree();
}

// Callers run RefreshIn before changing a value. Otherwise a pending move would still differ from
// writtenLocal_ here, and adopting it would overwrite a newly set anchored position. A pure move
// skips the children, since their positions are relative to this element.
void RectTransform::Changed(bool sizeChanged, const Rect& parentRect) {
    SyncSelfIn(parentRect);
    if (!sizeChanged) return;
    const Rect mine = RectIn(parentRect);
    for (int i = 0; i < childCount(); ++i)
        if (auto* c = RectTransform::Of(&GetChild(i))) c->RefreshTreeIn(mine);
}

// Refreshing first makes a direct write of localPosition show up in the result.
Vector2 RectTransform::anchoredPosition() const {
    Refresh();
    return anchoredPosition_;
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    const Rect pr = RefreshIn();  // adopt any pending move under the old anchors first
    anchorMin_ = v;
    Changed(true, pr);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    const Rect pr = RefreshIn();
    anchorMax_ = v;
    Changed(true, pr);
}

void RectTransform::SetPivot(Vector2 v) {
    const Rect pr = RefreshIn();
    pivot_ = v;
    // The size is unchanged, but the rectangle's origin shifts with the pivot and the children's
    // anchors are measured from it.
    Changed(true, pr);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    const Rect pr = RefreshIn();
    anchoredPosition_ = v;
    Changed(false, pr);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    const Rect pr = RefreshIn();
    sizeDelta_ = v;
    Changed(true, pr);
}

// Moves the lower-left corner and keeps the upper-right one: with pivot 0.5, raising x by 10
// shrinks the width by 10 and shifts the anchored position by 5.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Rect pr = RefreshIn();
    Vector2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += Mul(d, Vector2::one() - pivot_);
    Changed(true, pr);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Rect pr = RefreshIn();
    Vector2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += Mul(d, pivot_);
    Changed(true, pr);
}

void RectTransform::SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                 Vector2 anchoredPosition, Vector2 sizeDelta) {
    const Rect pr = RefreshIn();
    bool same = anchorMin_ == anchorMin && anchorMax_ == anchorMax && pivot_ == pivot &&
                anchoredPosition_ == anchoredPosition && sizeDelta_ == sizeDelta;
    if (same) return;
    // When only the anchored position differs, the children need no new layout.
    bool sized = !(anchorMin_ == anchorMin && anchorMax_ == anchorMax && pivot_ == pivot &&
                   sizeDelta_ == sizeDelta);
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    Changed(sized, pr);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect pr = RefreshIn();
    int a = static_cast<int>(axis);
    Vector2 parentSize{pr.width, pr.height};
    // Parent size 200, anchors 0.25 to 0.75 and a wanted size of 150 store 150 - 100 = 50.
    sizeDelta_.Axis(a) = size - parentSize.Axis(a) * (anchorMax_.Axis(a) - anchorMin_.Axis(a));
    Changed(true, pr);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const Rect pr = RefreshIn();
    int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    anchorMin_.Axis(a) = end ? 1.f : 0.f;
    anchorMax_.Axis(a) = end ? 1.f : 0.f;
    sizeDelta_.Axis(a) = size;
    float p = pivot_.Axis(a);
    // The pivot's distance from the edge is the inset plus its share of the size, negative from
    // the top or right. Inset 10, size 40 and pivot 0.5 give 30 from the left, -30 from the right.
    anchoredPosition_.Axis(a) = end ? -inset - size * (1 - p) : inset + size * p;
    Changed(true, pr);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // rect() does not sync positions, yet TransformPoint depends on them, so this has to come
    // first.
    Refresh();
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(corners[i]);
}

// Dropping the pending value here and setting the flag for later lets the anchored position win in
// either reading order.
void RectTransform::SetDataAnchoredPosition(Vector2 v) {
    anchoredFromData_ = true;
    dataLocal_.reset();
    SetAnchoredPosition(v);
}

void RectTransform::SetDataLocalPosition(Vector3 v) {
    localPosition.z = v.z;
    // Kept aside because converting it needs the anchor reference, which depends on the parent.
    if (!anchoredFromData_) dataLocal_ = Vector2{v.x, v.y};
    PlacementWritten();
}

ENGINE_REFLECT(RectTransform) {
    type.Base<Transform>()
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::anchoredPosition,
                  &RectTransform::SetDataAnchoredPosition)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("localPosition", &RectTransform::DataLocalPosition,
                  &RectTransform::SetDataLocalPosition);
}

}  // namespace engine
