#pragma once
// ContentSizeFitter: sizes its own RectTransform to the preferred (or minimum) size of
// what it holds, e.g. a label that grows with its text or a column that grows with rows.

#include "Engine/Core/Component.h"
#include "Engine/UI/Layout.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void AppendSignature(std::vector<float>& out) const override;
    void OnEnable() override;

private:
    void Fit(int axis);
};

}  // namespace engine
