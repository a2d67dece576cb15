#pragma once
// RectTransform: the Transform of a UI element. It places a rectangle inside its parent's
// rectangle by anchors (fractions of the parent), a pivot (fraction of itself), an anchored
// position and a size delta, as in the familiar engine.
//
// The anchored values are the truth; the base Transform's localPosition (x, y) is derived
// from them and the parent's rectangle. Code may still move a RectTransform through the
// Transform calls (SetPosition, SetLocalPosition, SetParent, tweens): the canvas pass turns
// that move back into an anchored position. A plain write of localPosition is taken up by
// the next RectTransform query or setter (or the next move through those calls).
// localPosition.z is left alone.
//
// The canvas pass only visits elements that something moved, reparented or added since the
// last pass (PlacementWritten queues them with the CanvasSystem): the anchored values'
// setters lay out what they change at once, so the rest is already in place.
//
// Under a screen-space canvas, world space is screen pixels (origin bottom-left): a root
// canvas sits at (width/2, height/2) with its scale factor as scale, so TransformPoint of
// a UI point gives the pixel it shows at.

#include <optional>
#include <string>
#include <typeinfo>

#include "Engine/Core/Math.h"
#include "Engine/Core/Transform.h"

namespace engine {

class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();
    ~RectTransform() override;

    /// `t` as a RectTransform, or null when it is a plain Transform (or null). Cheaper than
    /// dynamic_cast, which the UI passes would otherwise do for every element every frame.
    static RectTransform* Of(Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* Of(const Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t)
                                                        : nullptr;
    }

    /// Creates an active UI object (with a RectTransform) under `parent` (null: a root of
    /// the active scene), like GameObject::Create.
    static GameObject& CreateUIObject(std::string name, Transform* parent = nullptr);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    /// Position of the pivot relative to the anchor reference point, in parent units.
    Vector2 anchoredPosition() const;
    /// Size minus the size the anchors span in the parent.
    Vector2 sizeDelta() const { return sizeDelta_; }
    /// Lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const;
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    /// Moves the pivot; the anchored position stays, so the rectangle moves around it.
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    /// Sets every anchored value at once (canvases and layout groups drive elements so).
    void SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                      Vector2 sizeDelta);

    /// The rectangle in local space (origin at the pivot, before scale and rotation).
    Rect rect() const;
    /// Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Puts the rectangle at `inset` from one parent edge with the given size, anchoring it
    /// to that edge.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// Corners in local space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    /// Corners in world space (screen pixels under a screen-space canvas), same order.
    void GetWorldCorners(Vector3 corners[4]) const;

    /// Brings localPosition up to date with the anchored values (and adopts a direct move
    /// of localPosition as a new anchored position) for this element and its ancestors.
    /// The UI passes call this for every element each frame; engine code that reads a
    /// RectTransform's world placement right after reparenting or resizing a parent may
    /// call it first.
    void Refresh() const;
    /// Refresh() for this element and its whole subtree.
    void RefreshTree() const;
    /// The canvas pass's part: RefreshTree() for an element queued by PlacementWritten.
    void RunQueuedRefresh();

    /// True when SetPlacement with these values would change nothing: they are this
    /// element's, and no move of localPosition waits to be adopted.
    bool PlacedAt(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                  Vector2 sizeDelta) const {
        return !dataLocal_ && Vector2{localPosition.x, localPosition.y} == writtenLocal_ &&
               anchorMin_ == anchorMin && anchorMax_ == anchorMax && pivot_ == pivot &&
               anchoredPosition_ == anchoredPosition && sizeDelta_ == sizeDelta;
    }

    /// The parent's rectangle (zero when the parent is not a RectTransform).
    Rect ParentRect() const;

    // --- scene file reading (the reflection table uses these) ---
    /// An anchored position from data; it wins over a localPosition given beside it.
    void SetDataAnchoredPosition(Vector2 v);
    /// A localPosition from data: only z when an anchored position was given, otherwise
    /// (x, y) is taken as a move inside the parent once the element is placed.
    void SetDataLocalPosition(Vector3 v);
    Vector3 DataLocalPosition() const { return localPosition; }

protected:
    void PlacementWritten() override;

private:
    // The *In forms take the parent's rectangle, so a pass over a tree computes each
    // rectangle once instead of once per descendant.
    Rect RectIn(const Rect& parentRect) const;
    Vector2 AnchorReference() const;
    Vector2 AnchorReferenceIn(const Rect& parentRect) const;
    void SyncSelfIn(const Rect& parentRect) const;
    void RefreshTreeIn(const Rect& parentRect) const;
    // Refresh() that also gives the parent's rectangle, for the setters that follow it.
    Rect RefreshIn() const;
    // After a setter changed the placement values (parentRect: from the RefreshIn before).
    void Changed(bool sizeChanged, const Rect& parentRect);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.f, 100.f};
    // Kept in step with localPosition (see the header comment).
    mutable Vector2 anchoredPosition_{};
    mutable Vector2 writtenLocal_{};  // localPosition (x, y) as last derived
    // The parent it was last derived under (none: a root; never derived: no object's id).
    mutable ObjectId derivedIn_{~0u, ~0u};
    bool anchoredFromData_ = false;
    bool refreshQueued_ = false;        // waiting in the CanvasSystem's queue
    std::optional<Vector2> dataLocal_;  // a localPosition from data, adopted once placed
};

}  // namespace engine
