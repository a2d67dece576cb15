#pragma once
// The layout interfaces: elements report minimum, preferred and flexible sizes; controllers
// (layout groups, size fitters) place and size RectTransforms from them. See
// LayoutRebuilder for when that happens.

#include <vector>

#include "Engine/Core/Math.h"

namespace engine {

class RectTransform;

/// Something with sizes a layout group can read (texts, images, layout elements, groups).
/// A value below 0 means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Computes the horizontal sizes; called children first.
    virtual void CalculateLayoutInputHorizontal() {}
    /// Computes the vertical sizes (widths are final by then); called children first.
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    /// Among several elements on one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

/// Something that drives RectTransforms (its children or itself).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    /// A summary of everything the layout depends on; the rebuild runs again only when it
    /// changes, so animating a laid-out child's position is not undone every frame.
    virtual void AppendSignature(std::vector<float>& out) const = 0;

    /// The signature at the last rebuild (kept by LayoutRebuilder).
    std::vector<float> lastLayoutSignature;
};

/// A controller that sizes its own rectangle (a size fitter): it runs before the groups
/// on the same object place their children.
class ILayoutSelfController : public ILayoutController {};

/// The three sizes of an element on both axes ([0] horizontal, [1] vertical).
struct LayoutSizes {
    float min[2] = {0, 0};
    float preferred[2] = {0, 0};
    float flexible[2] = {0, 0};
};

struct LayoutUtility {
    /// All sizes at once (one look at the object's components).
    static LayoutSizes GetSizes(const RectTransform& rect);
    /// The sizes of an element as a layout group sees them (0 when nobody says).
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    /// True when a LayoutElement on the object asks layout groups to skip it.
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
