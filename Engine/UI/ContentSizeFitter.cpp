/*
 * Sets the size of the component's own rectangle, one axis at a time, from the minimum or
 * preferred size that LayoutUtility reports. OnEnable registers the component with CanvasSystem
 * for layout; the SetLayout overrides lead to Fit, and AppendSignature lists the modes and sizes
 * involved.
 */
#include "Engine/UI/ContentSizeFitter.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/CanvasSystem.h"
#include "Engine/UI/RectTransform.h"

ENGINE_ENUM_NAMES(engine::ContentSizeFitter::FitMode, "Unconstrained", "MinSize", "PreferredSize");

namespace engine {

void ContentSizeFitter::Fit(int axis) {
    auto* rt = RectTransform::Of(&transform());
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis returns before any write, so a size set elsewhere stays as it is.
    if (!rt || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                          : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::OnEnable() {
    Runtime::Get().GetService<CanvasSystem>().RegisterLayout(*this, *this);
}

void ContentSizeFitter::AppendSignature(std::vector<float>& out) const {
    out.push_back(float(horizontalFit));
    out.push_back(float(verticalFit));
    if (auto* rt = RectTransform::Of(&transform())) {
        Rect r = rt->rect();
        // Both measured sizes go in for both axes whatever the modes are, next to the current size
        // that Fit itself changes.
        out.insert(out.end(),
                   {r.width, r.height, LayoutUtility::GetMinSize(*rt, 0),
                    LayoutUtility::GetPreferredSize(*rt, 0), LayoutUtility::GetMinSize(*rt, 1),
                    LayoutUtility::GetPreferredSize(*rt, 1)});
    }
}

ENGINE_REFLECT(ContentSizeFitter) {
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine
