#pragma once
// UIGameTips: shows the current level's tips picture on a tips panel.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Image;
}

namespace UI {

class UIGameTips : public engine::Component {
public:
    /// The picture; keeps the template's sprite when the row has no tips sprite.
    engine::Ref<engine::Image> Tips;

    void Awake() override;
};

}  // namespace UI
