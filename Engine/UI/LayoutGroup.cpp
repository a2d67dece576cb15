/*
 * Lays out children in rows and columns, one axis at a time. CalcAlongAxis condenses the
 * children's sizes into totals for an axis, and SetChildrenAlongAxis shares out the group's real
 * size using those totals, so the calculation must come before the placement on the same axis.
 * Positions are counted from the left or top edge and become anchored positions in
 * SetChildAlongAxis. AppendSignature lists the inputs of this work, so that a rebuild can be
 * skipped while they stay the same.
 */
#include "Engine/UI/LayoutGroup.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/CanvasSystem.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextAnchorNames.h"

namespace engine {

/// Padding in data: [left, right, top, bottom] or {"left": .., "right": .., ...}.
template <>
struct FieldTraits<RectOffset> {
    static void Read(const json& j, RectOffset& v, ReadContext& ctx) {
        if (j.is_array()) {
            float f[4] = {0, 0, 0, 0};
            detail::ReadFloats(j, f, 4, 4, ctx);
            v = {f[0], f[1], f[2], f[3]};
            return;
        }
        if (!j.is_object()) ctx.Fail("expected [left, right, top, bottom]");
        // Sides the object leaves out take RectOffset's defaults, not the values v had before:
        // {"left": 8} resets the other three.
        RectOffset r;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!it.value().is_number()) ctx.Fail("padding values are numbers");
            float x = it.value().get<float>();
            if (it.key() == "left") {
                r.left = x;
            } else if (it.key() == "right") {
                r.right = x;
            } else if (it.key() == "top") {
                r.top = x;
            } else if (it.key() == "bottom") {
                r.bottom = x;
            } else {
                ctx.Fail("unknown padding side \"" + it.key() + "\"");
            }
        }
        v = r;
    }
    // Writes the array form whichever form was read; the order must match the one Read uses.
    static json Write(const RectOffset& v) {
        return json::array({v.left, v.right, v.top, v.bottom});
    }
};

namespace {
float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vector2& v, int axis, float x) {
    (axis == 0 ? v.x : v.y) = x;
}
}  // namespace

// ---------------------------------------------------------------- LayoutGroup

RectTransform& LayoutGroup::Rect() const {
    // The cast is unchecked, so the group must sit on an object whose transform is a
    // RectTransform.
    return static_cast<RectTransform&>(transform());
}

void LayoutGroup::OnEnable() {
    if (!RectTransform::Of(&transform()))
        Log::Error("Layout group on '" + gameObject().Path() + "' needs a RectTransform");
    Runtime::Get().GetService<CanvasSystem>().RegisterLayout(*this, *this);
}

// Keeps sibling order. A skipped child takes up neither size nor spacing. AppendSignature repeats
// this filter, and the two must stay alike, or hiding a child could go unnoticed.
std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* r = RectTransform::Of(&t.GetChild(i));
        if (!r || !r->gameObject().activeSelf() || LayoutUtility::IgnoresLayout(*r)) continue;
        out.push_back(r);
    }
    return out;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    total_[axis] = {min, preferred, flexible};
}

// Used as the share of spare space placed before the content: 0 keeps it at the left or top, 1
// moves it to the far side.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

// With width 300, padding 10 left and 20 right and 200 required, the surplus is 70, and centring
// starts at 10 + 35 = 45. A negative surplus is shared the same way, so centred content that is
// too big sticks out equally on both sides of the padded area. The type is written ::engine::Rect
// because the method Rect hides it.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    ::engine::Rect r = Rect().rect();
    float available = axis == 0 ? r.width : r.height;
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Moves the child without resizing it. pos is the distance of its near edge from the group's left
// or top, and the pivot shifts it: pos 10, width 100 and pivot 0.5 give x = 60. The vertical axis
// points up, so pos 20, height 40 and pivot 0.5 give y = -40.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    Vector2 anchored = child.anchoredPosition();
    Vector2 size = child.sizeDelta();
    Vector2 pivot = child.pivot();
    SetAxis(anchored, axis,
            axis == 0 ? pos + Axis(size, 0) * Axis(pivot, 0)
                      : -pos - Axis(size, 1) * (1 - Axis(pivot, 1)));
    // Both anchors go to the group's top left corner, where sizeDelta is the child's whole size.
    // This happens on either axis, while the other axis keeps its position and size values.
    child.SetPlacement({0, 1}, {0, 1}, pivot, anchored, size);
}

// As above, but also sets the size on this axis; the position must use the new size, not the old
// one.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 anchored = child.anchoredPosition();
    Vector2 delta = child.sizeDelta();
    Vector2 pivot = child.pivot();
    SetAxis(delta, axis, size);
    SetAxis(anchored, axis,
            axis == 0 ? pos + size * Axis(pivot, 0) : -pos - size * (1 - Axis(pivot, 1)));
    child.SetPlacement({0, 1}, {0, 1}, pivot, anchored, delta);
}

void LayoutGroup::AppendSignature(std::vector<float>& out) const {
    ::engine::Rect r = Rect().rect();
    // A value that influences the layout has to be added here or in AppendSettings, otherwise
    // changing it would not cause a rebuild.
    out.insert(out.end(), {r.width, r.height, padding.left, padding.right, padding.top,
                           padding.bottom, static_cast<float>(childAlignment)});
    AppendSettings(out);
    // The children RectChildren() gives, without making its list: this runs every frame.
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* c = RectTransform::Of(&t.GetChild(i));
        if (!c || !c->gameObject().activeSelf() || LayoutUtility::IgnoresLayout(*c)) continue;
        Vector2 d = c->sizeDelta(), p = c->pivot(), a = c->anchorMin(), b = c->anchorMax();
        LayoutSizes s = LayoutUtility::GetSizes(*c);
        // The id makes swapped or reordered children visible even when their sizes are equal. It
        // is cut to 24 bits because a float holds whole numbers exactly up to that width; larger
        // ids could round to the same value.
        out.insert(out.end(), {static_cast<float>(c->GetInstanceID() & 0xffffff), d.x, d.y, p.x,
                               p.y, a.x, a.y, b.x, b.y, s.min[0], s.preferred[0], s.flexible[0],
                               s.min[1], s.preferred[1], s.flexible[1]});
    }
}

// ---------------------------------------------------------------- rows and columns

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<float>& out) const {
    out.insert(out.end(),
               {spacing, float(childForceExpandWidth), float(childForceExpandHeight),
                float(childControlWidth), float(childControlHeight), float(reverseArrangement)});
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis,
                                                    bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred, so it cannot shrink.
    if (!controlSize) {
        min = Axis(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        LayoutSizes s = LayoutUtility::GetSizes(child);
        min = s.min[axis];
        preferred = s.preferred[axis];
        flexible = s.flexible[axis];
    }
    // Raises flexible to at least 1 and leaves a larger weight alone: 0 becomes 1, 3 stays 3. For
    // an uncontrolled child this widens its cell, not the child.
    if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // False along the direction of stacking, where sizes add up, and true across it, where the
    // largest child decides. A column is summed on axis 1 and takes the maximum on axis 0.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    auto children = RectChildren();
    for (RectTransform* c : children) {
        float min, preferred, flexible;
        GetChildSizes(*c, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added one spacing per child, which is one too many: three children of 100 with
    // spacing 10 reach 330 and end at 320. An empty group has none to take back.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    ::engine::Rect r = Rect().rect();
    float size = axis == 0 ? r.width : r.height;
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignmentOnAxis = AlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    auto children = RectChildren();
    // Changes the placement order alone; sums and maxima do not depend on it, so CalcAlongAxis has
    // no such step.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();

    if (alongOtherAxis) {
        float innerSize = size - combinedPadding;
        for (RectTransform* c : children) {
            float min, preferred, flexible;
            GetChildSizes(*c, axis, controlSize, forceExpand, min, preferred, flexible);
            // Each child gets the inner size, limited by its own sizes. With size 200 and padding
            // 20, a child of minimum 50 and preferred 100 gets 100, or 180 when flexible. The
            // inner max keeps the upper limit from falling below the lower one, which std::clamp
            // does not allow.
            float required =
                std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            float start = StartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*c, axis, start, required);
            } else {
                // The child keeps its size and is aligned within its cell: 100 in a cell of 180,
                // centred, moves by 40.
                float offsetInCell = (required - Axis(c->sizeDelta(), axis)) * alignmentOnAxis;
                SetChildAlongAxis(*c, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        // With nobody to take the spare space, the whole block is aligned instead. The total
        // already includes the padding and StartOffset adds it again, hence the subtraction in the
        // call. Otherwise the surplus is split by weight: 80 spare over a total weight of 2 gives
        // 40 per unit.
        if (TotalFlexible(axis) == 0)
            pos = StartOffset(axis, TotalPreferred(axis) - combinedPadding);
        else if (TotalFlexible(axis) > 0)
            itemFlexibleMultiplier = surplus / TotalFlexible(axis);
    }
    // How far children grow from minimum (0) to preferred (1): size 250 between totals 200 and 300
    // gives 0.5. Equal totals would divide by zero and need no blend. Below the total minimum it
    // stays 0, and the children run past the edge.
    float minMaxLerp = 0;
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp =
            Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (RectTransform* c : children) {
        float min, preferred, flexible;
        GetChildSizes(*c, axis, controlSize, forceExpand, min, preferred, flexible);
        // The flexible part is non-zero only when there is a surplus, so children reach their
        // preferred size before they share any extra.
        float childSize =
            Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*c, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Axis(c->sizeDelta(), axis)) * alignmentOnAxis;
            SetChildAlongAxis(*c, axis, pos + offsetInCell);
        }
        // Advances by the cell and not by the child's own size, so uncontrolled children do not
        // shift their neighbours.
        pos += childSize + spacing;
    }
}

ENGINE_REFLECT(LayoutGroup) {
    type.Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

// Base brings in padding and childAlignment, so they can be set on rows and columns alike.
ENGINE_REFLECT(HorizontalOrVerticalLayoutGroup) {
    type.Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

// Adds no fields of its own, and neither does the vertical group below: both accept the same data.
ENGINE_REFLECT(HorizontalLayoutGroup) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}

ENGINE_REFLECT(VerticalLayoutGroup) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}

}  // namespace engine
