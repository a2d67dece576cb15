#pragma once
// UIClothesBar: the drying bar of one piece of clothing: its dryness as "37%" and as a
// filled bar. Once the piece passes 100 the bar keeps its last values and stops following
// it; a bar whose piece is gone hides itself.

#include <string>

#include "Engine/Core/Ref.h"
#include "Scripts/UI/WorldElement/UIWorldElement.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ClothesControl;

namespace UI {

class UIClothesBar : public UIWorldElement {
public:
    /// Shows the percentage.
    engine::Ref<engine::Text> TextBar;
    /// Filled in proportion to the dryness.
    engine::Ref<engine::Image> FillImage;
    /// The piece shown, taken from `owner`.
    engine::Ref<ClothesControl> control;

    /// "{0:0}%": rounded to a whole number, halves away from zero (37.5 -> "38%").
    static std::string PercentText(float percent);

    void Start() override;
    void Update() override;
};

}  // namespace UI
