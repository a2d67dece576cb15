#pragma once
// The button click for controls whose own action plays none (a back button, a toggle):
// bind the control's event to UIButtonSound.PlayClick on the control itself.

#include "Engine/Core/Component.h"

namespace UI {

class UIButtonSound : public engine::Component {
public:
    /// Plays one IconNormal click (index 0..6 at random).
    void PlayClick();
};

}  // namespace UI
