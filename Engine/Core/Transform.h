#pragma once
// Transform: place of an object in its parent (position, z-rotation in degrees, scale) and
// owner of its child objects.

#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 localPosition;
    float localRotation = 0;  // degrees about z
    Vector3 localScale{1, 1, 1};

    /// World position; setting it moves the local position so the object lands there.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    /// Sets localPosition as code that moves objects should (tweens do): unlike a plain
    /// write of the field, a derived transform with placement values of its own hears of it.
    void SetLocalPosition(Vector3 local) {
        localPosition = local;
        PlacementWritten();
    }
    /// World rotation about z, in degrees.
    float rotation() const;
    void SetRotation(float worldDegrees);
    /// World scale (product of scales up the chain; ignores rotation shear).
    Vector3 lossyScale() const;

    /// Maps a point from this transform's local space to world space and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Transform* parent() const { return parent_; }
    /// Moves this object under `newParent` (null: a root of the parent's scene). When
    /// `worldPositionStays`, the world placement is kept; otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child by index; the index must be below childCount().
    Transform& GetChild(int index) const;
    /// Descendant by slash-separated path of names ("Panel/Button"); null when missing.
    Transform* Find(std::string_view path) const;
    Transform& root() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;

    /// Hands ownership of a new child over to this transform (used when building trees).
    GameObject& AdoptChild(std::unique_ptr<GameObject> child);

protected:
    /// After the local position or the parent changed through the calls above (SetPosition,
    /// SetLocalPosition, SetParent, adopted as a child or added as a scene root).
    virtual void PlacementWritten() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;
    struct Affine {
        float a, b, c, d, tx, ty;  // x' = a*x + c*y + tx, y' = b*x + d*y + ty
        float z;
    };
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    std::unique_ptr<GameObject> DetachChild(GameObject& child);

    Transform* parent_ = nullptr;  // structural back link; the parent owns us
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
