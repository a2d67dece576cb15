#pragma once
// Layout groups: place the active children of their object in a row, a column or a grid.
// A laid-out child is anchored to the group's top-left corner and positioned (and, when
// the group controls child size, sized) by the group; other changes to those values are
// overwritten at the next rebuild.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/TextAnchor.h"

namespace engine {

class RectTransform;

/// Padding inside a layout group, in UI units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return total_[0].min; }
    float preferredWidth() const override { return total_[0].preferred; }
    float flexibleWidth() const override { return total_[0].flexible; }
    float minHeight() const override { return total_[1].min; }
    float preferredHeight() const override { return total_[1].preferred; }
    float flexibleHeight() const override { return total_[1].flexible; }
    void AppendSignature(std::vector<float>& out) const override;

    void OnEnable() override;

protected:
    RectTransform& Rect() const;
    /// The active children that take part (those without ignoreLayout).
    std::vector<RectTransform*> RectChildren() const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float TotalMin(int axis) const { return total_[axis].min; }
    float TotalPreferred(int axis) const { return total_[axis].preferred; }
    float TotalFlexible(int axis) const { return total_[axis].flexible; }
    float AlignmentOnAxis(int axis) const;
    /// Where content of `requiredSpaceWithoutPadding` starts along an axis.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// Anchors the child at the top-left and places it `pos` from that edge along `axis`.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    /// Fields of the concrete group, for the change signature.
    virtual void AppendSettings(std::vector<float>& out) const = 0;

private:
    struct Totals {
        float min = 0, preferred = 0, flexible = -1;
    };
    Totals total_[2];
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
    void AppendSettings(std::vector<float>& out) const override;

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand,
                       float& min, float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, false); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, true); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
