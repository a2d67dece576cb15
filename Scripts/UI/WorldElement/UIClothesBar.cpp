#include "Scripts/UI/WorldElement/UIClothesBar.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Model/ClothesControl.h"

namespace UI {

std::string UIClothesBar::PercentText(float percent) {
    return std::to_string(static_cast<long long>(std::round(percent))) + "%";
}

void UIClothesBar::Start() {
    // The manager sets the owner right after making the bar, so it is read here, before
    // the first frame, rather than when the bar wakes.
    if (engine::Transform* o = owner.Get())
        control = o->gameObject().GetComponent<ClothesControl>();
}

void UIClothesBar::Update() {
    engine::Transform* o = owner.Get();
    if (!o) {
        gameObject().SetActive(false);
        return;
    }
    if (ClothesControl* piece = control.Get(); piece && piece->SunPercent <= 100) {
        if (engine::Text* text = TextBar.Get()) text->text = PercentText(piece->SunPercent);
        if (engine::Image* fill = FillImage.Get()) fill->fillAmount = piece->SunPercent / 100.f;
        FollowOwner();
        return;
    }
    control = o->gameObject().GetComponent<ClothesControl>();
}

ENGINE_REFLECT(UIClothesBar) {
    type.Base<UIWorldElement>()
        .Field("TextBar", &UIClothesBar::TextBar)
        .Field("FillImage", &UIClothesBar::FillImage)
        .State("control", &UIClothesBar::control);
}

}  // namespace UI
