/*
 * Places objects in a tree and moves them between owners. Local position, rotation and scale are
 * what is stored; world values are worked out on each call by walking parent_ up to the root, so
 * there is no cache to refresh. World setters convert back to local values through the parent. A
 * parent owns its children and a scene owns its roots, so SetParent takes the unique_ptr out of
 * one list, puts it in another, and then announces the change.
 */
#include "Engine/Core/Transform.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"

namespace engine {

Transform::Transform() = default;
Transform::~Transform() = default;

// The columns are the turned and scaled axes: at 90 degrees with scale (2, 3), local x maps to (0,
// 2) and local y to (-3, 0).
Transform::Affine Transform::LocalMatrix() const {
    // Most objects are not turned: cos 0 and sin 0 are exactly 1 and 0, without the calls
    // (world positions are asked for all over a frame, each walking the parent chain).
    const float r = localRotation * Mathf::Deg2Rad;
    float cs = 1, sn = r;  // cos(±0) is 1, sin(±0) is ±0
    if (r != 0) {
        cs = std::cos(r);
        sn = std::sin(r);
    }
    return Affine{cs * localScale.x, sn * localScale.x, -sn * localScale.y, cs * localScale.y,
                  localPosition.x,   localPosition.y,   localPosition.z};
}

Transform::Affine Transform::WorldMatrix() const {
    Affine m = LocalMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) {
        Affine q = p->LocalMatrix();
        // Parent times child, in that order. A child at (1, 0) under a parent at (10, 0) turned 90
        // degrees lands at (10, 1). z is only summed, so parent scale does not touch it.
        m = Affine{q.a * m.a + q.c * m.b,
                   q.b * m.a + q.d * m.b,
                   q.a * m.c + q.c * m.d,
                   q.b * m.c + q.d * m.d,
                   q.a * m.tx + q.c * m.ty + q.tx,
                   q.b * m.tx + q.d * m.ty + q.ty,
                   q.z + m.z};
    }
    return m;
}

Vector3 Transform::position() const {
    Affine m = WorldMatrix();
    return {m.tx, m.ty, m.z};
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
    PlacementWritten();
}

float Transform::rotation() const {
    float r = localRotation;
    for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0.f);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Affine m = WorldMatrix();
    return {m.a * local.x + m.c * local.y + m.tx, m.b * local.x + m.d * local.y + m.ty,
            m.z + local.z};
}

// Applies rotation alone, so neither position nor scale changes the result.
Vector3 Transform::TransformDirection(Vector3 local) const {
    float r = rotation() * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * local.x - sn * local.y, sn * local.x + cs * local.y, local.z};
}

// Undoes WorldMatrix with a 2x2 inverse. For scale (2, 3) at (10, 0), world (14, 9) gives offset
// (4, 9), det 6 and local (2, 3).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Affine m = WorldMatrix();
    float det = m.a * m.d - m.b * m.c;
    // A zero x or y scale anywhere up the chain leaves no inverse; x and y fall back to 0 instead
    // of being divided by almost nothing.
    if (std::fabs(det) < 1e-12f) return {0, 0, world.z - m.z};
    float x = world.x - m.tx, y = world.y - m.ty;
    return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, world.z - m.z};
}

// A bad index, negative ones included, makes at() throw std::out_of_range.
Transform& Transform::GetChild(int index) const {
    return children_.at(index)->transform();
}

// Takes one name per pass: "Panel/Button" looks for "Panel", then for "Button" below it. The first
// child with a matching name wins and later namesakes are not tried. An empty path gives this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) {
                next = &c->transform();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform& Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform&>(*t);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == &gameObject()) return static_cast<int>(i);
    } else if (Scene* s = gameObject().scene()) {
        for (size_t i = 0; i < s->Roots().size(); ++i)
            if (s->Roots()[i].get() == &gameObject()) return static_cast<int>(i);
    }
    return 0;
}

// Moves only children of a parent; a root keeps its place. Out-of-range indices are clamped to the
// ends.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    int cur = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
    auto item = std::move(v[cur]);
    v.erase(v.begin() + cur);
    // The index counts positions after the removal: moving A to 2 in A, B, C, D leaves B, C, D,
    // and inserting there gives B, C, A, D.
    v.insert(v.begin() + index, std::move(item));
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

// A transform counts as its own child here; SetParent relies on that to refuse an object as its
// own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

GameObject& Transform::AdoptChild(std::unique_ptr<GameObject> child) {
    // Taken before the move below, which leaves `child` null.
    GameObject& ref = *child;
    child->transform_->parent_ = this;
    child->scene_ = nullptr;
    GameObject::NoteParentLinkChange();
    children_.push_back(std::move(child));
    ref.transform_->PlacementWritten();
    if (Runtime::Exists()) Runtime::Get().RefreshActive(ref);
    return ref;
}

std::unique_ptr<GameObject> Transform::DetachChild(GameObject& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it)
        if (it->get() == &child) {
            // Moved out first, since erasing a filled slot would destroy the object. Whoever
            // receives the result owns it.
            auto owned = std::move(*it);
            children_.erase(it);
            owned->transform_->parent_ = nullptr;
            GameObject::NoteParentLinkChange();
            return owned;
        }
    return nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + name() + "' cannot become a child of its own descendant");
        return;
    }
    // The world placement depends on the old chain, so it is read before the object is detached.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();

    GameObject& self = gameObject();
    Scene* scene = self.scene();
    std::unique_ptr<GameObject> owned;
    if (parent_)
        owned = parent_->DetachChild(self);
    else if (scene)
        owned = scene->DetachRoot(self);
    // With neither a parent nor a scene list to take it from, the object stays as it was.
    if (!owned) return;

    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
        GameObject::NoteParentLinkChange();
    } else {
        // An object that becomes a root stays in the scene it was in; one whose tree had no scene
        // joins the active scene, which needs a live runtime.
        Scene& target = scene ? *scene : Runtime::Get().ActiveScene();
        target.roots_.push_back(std::move(owned));
        self.scene_ = &target;
        GameObject::NoteParentLinkChange();
    }
    if (worldPositionStays) {
        // parent_ is already the new parent, so these lines solve for local values under it. World
        // scale 6 under a parent scale of 2 becomes 3; on an axis where the parent scale is 0, the
        // world scale is stored undivided.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        localPosition = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation = worldRot - (parent_ ? parent_->rotation() : 0.f);
        localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                      ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    // Comes after the local values are final, so an override sees the finished placement.
    PlacementWritten();
    if (Runtime::Exists()) Runtime::Get().RefreshActive(self);
}

}  // namespace engine
